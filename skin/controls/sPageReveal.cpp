// The reveal's frames and steps, and the capture.
#include "skin/controls/sPageReveal.h"

#include <QPainter>
#include <QThread>

#include "skin/pixels/ColorOps.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sImageView.h"
#include "skin/window/sFadeSteps.h"
#include "skin/window/sOverlay.h"

namespace skin {

namespace {
constexpr Pixel kOpaque = 0xFF000000u;

// (w * (old - new) + new * 256) >> 8: w / 256 of the old channel over the new one.
inline int RevealChannel(int oldValue, int newValue, int weight) {
    // Worked example: weight 255, old 200, new 100 gives (25500 + 25600) >> 8 = 199; weight 0
    // gives the new value exactly.
    return (weight * (oldValue - newValue) + newValue * 256) >> 8;
}
} // namespace

Bitmap32 RevealFrame(const Bitmap32& oldImage, const Bitmap32& newImage, int weight) {
    // The frame starts as the new image, so where the sizes differ only the overlap is blended and
    // the rest stays new.
    Bitmap32 frame = newImage;
    const int width = std::min(oldImage.Width(), newImage.Width());
    const int height = std::min(oldImage.Height(), newImage.Height());
    for (int y = 0; y < height; ++y) {
        const auto from = oldImage.Row(y);
        auto to = frame.Row(y);
        for (int x = 0; x < width; ++x) {
            const Pixel o = from[std::size_t(x)];
            const Pixel n = to[std::size_t(x)];
            // Alpha is set to kFullWeight whatever either input holds.
            to[std::size_t(x)] = MakeValue(RevealChannel(Byte0(o), Byte0(n), weight),
                                           RevealChannel(Byte1(o), Byte1(n), weight),
                                           RevealChannel(Byte2(o), Byte2(n), weight), kFullWeight);
        }
    }
    return frame;
}

Bitmap32 CaptureWidget(QWidget* widget) {
    Bitmap32 image;
    // A null widget or a failed SetSize returns the empty image.
    if (widget == nullptr || !image.SetSize(widget->width(), widget->height()))
        return image;
    TsCaptureScope capturing;
    QImage view = ImageView(image);
    // Black first, so pixels that render leaves untouched still hold a defined colour before the
    // alpha pass below.
    view.fill(Qt::black);
    widget->render(&view, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    for (int y = 0; y < image.Height(); ++y)
        for (Pixel& pixel : image.Row(y))
            pixel |= kOpaque;
    return image;
}

void RevealControl(QWidget* control, const Bitmap32& oldImage, int timeMs) {
    if (control == nullptr || oldImage.Empty())
        return;
    // The step count is timeMs / 12 in integer division, so 100 ms gives 8 steps and anything
    // under 12 ms gives none.
    TsFadeSteps steps{timeMs / kRevealFrameInterval, 0, TsFadeDirection::In, TsFadeScale::Even};
    if (steps.Count <= 0)
        return; // the new look alone: the control's own repaint shows it
    TsAnimationScope animating;
    // The new look first, while nothing lies over the control.
    const Bitmap32 newImage = CaptureWidget(control);
    TsOverlay cover(control, oldImage, {0, 0});
    cover.setObjectName(QString::fromLatin1(kRevealCoverName));
    auto show = [&cover](const Bitmap32& image) {
        cover.SetImage(image);
        // repaint paints at once, so each frame shows before the sleep that follows.
        cover.repaint();
    };
    for (; !steps.Done(); steps.Advance()) {
        show(RevealFrame(oldImage, newImage, steps.StartWeight()));
        // The sleep blocks the calling thread between frames.
        QThread::msleep(kRevealFrameInterval);
    }
    // The final frame is the new image itself, shown before the overlay hides.
    show(newImage);
    cover.hide();
}

} // namespace skin
