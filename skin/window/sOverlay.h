// TsOverlay: an image shown over a window's content by a child widget above the window's other
// children, at an opacity, never taking the pointer or the focus. The halos, the caption-button
// fades and the page-change reveal show their images with it, inside the window they belong to
// (a second top-level window would take input or get a frame from the window manager).
#pragma once

#include <QWidget>

#include "skin/pixels/Bitmap32.h"
#include "skin/pixels/SkinTypes.h"

namespace skin {

class TsOverlay : public QWidget {
    Q_OBJECT
public:
    // Shown at once over owner at position (owner's coordinates) in the image's size. The image's
    // pixels are premultiplied by their alpha (an opaque image is shown as it is).
    TsOverlay(QWidget* owner, const Bitmap32& image, TPoint position, int opacity = 255);

    const Bitmap32& Image() const { return image_; }
    // A new image in the same place (the overlay takes its size); shown at the next paint.
    void SetImage(const Bitmap32& image);
    // 0 (nothing shows) to 255 (the image as it is).
    int Opacity() const { return opacity_; }
    void SetOpacity(int opacity);
    // Hidden at once and freed by the event loop (it may be inside its own paint).
    void Dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bitmap32 image_;
    int opacity_;
};

} // namespace skin
