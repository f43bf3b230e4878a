// The overlay widget.
#include "skin/window/sOverlay.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "skin/window/sFadeSteps.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {

TsOverlay::TsOverlay(QWidget* owner, const Bitmap32& image, TPoint position, int opacity)
    : QWidget(owner), image_(image), opacity_(std::clamp(opacity, 0, kFullWeight)) {
    MarkEngineWindow(this);
    // Mouse events pass through to the widgets under the overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(position.X, position.Y, image.Width(), image.Height());
    raise();
    show();
}

void TsOverlay::SetImage(const Bitmap32& image) {
    image_ = image;
    resize(image.Width(), image.Height());
    update();
}

void TsOverlay::SetOpacity(int opacity) {
    opacity = std::clamp(opacity, 0, kFullWeight);
    // After clamping, 300 and 255 are the same value, so no repaint is asked for.
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
}

void TsOverlay::Dismiss() {
    hide();
    deleteLater();
}

void TsOverlay::paintEvent(QPaintEvent*) {
    if (image_.Empty() || opacity_ == 0)
        return;
    // The QImage wraps the bitmap's pixels without copying them, using the bitmap's own row
    // length; opacity 128 paints at 128/255, about 0.5.
    const QImage view(reinterpret_cast<const uchar*>(image_.Data()), image_.Width(), image_.Height(),
                      int(image_.BytesPerLine()), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(this);
    painter.setOpacity(opacity_ / double(kFullWeight));
    painter.drawImage(0, 0, view);
}

} // namespace skin
