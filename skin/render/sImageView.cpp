// Bitmap views for Qt's painter and the opaque block copy onto a device.
#include "skin/render/sImageView.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "skin/pixels/RectClip.h"

namespace skin {

QImage ImageView(Bitmap32& bitmap) {
    if (bitmap.Empty())
        return QImage();
    return QImage(reinterpret_cast<uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                  qsizetype(bitmap.BytesPerLine()), QImage::Format_ARGB32);
}

namespace {

// to[i] := from[i] with alpha 255, four pixels at a time where SSE2 is there.
void OpaqueRow(Pixel* to, const Pixel* from, int width) {
    constexpr Pixel kOpaque = 0xFF000000u;
    int x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), opaque));
#endif
    for (; x < width; ++x)
        to[x] = from[x] | kOpaque;
}

// The opaque copy of one block, made in a buffer kept per thread (a window's repaint copies
// several caches; a fresh image for each was an allocation the size of the control).
void DrawOpaqueBlock(QPainter& painter, QPoint to, const Bitmap32& bitmap, const TRect& source) {
    thread_local std::vector<Pixel> buffer;
    const int width = WidthOf(source);
    const int height = HeightOf(source);
    buffer.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        OpaqueRow(buffer.data() + std::size_t(y) * std::size_t(width),
                  bitmap.Row(source.Top + y).data() + source.Left, width);
    const QImage opaque(reinterpret_cast<const uchar*>(buffer.data()), width, height,
                        qsizetype(width) * qsizetype(sizeof(Pixel)), QImage::Format_RGB32);
    painter.drawImage(to, opaque);
}

// The part of target (logical coordinates) that the painter's clip and its device's clip (a
// paint event's region) let through, when either clips and the painter only translates.
std::optional<QRegion> ClipInside(const QPainter& painter, const QRect& target) {
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || painter.transform().type() > QTransform::TxTranslate ||
        device.dx() != std::round(device.dx()) || device.dy() != std::round(device.dy()))
        return std::nullopt;
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion system = engine ? engine->systemClip() : QRegion();
    if (!painter.hasClipping() && system.isEmpty())
        return std::nullopt;
    QRegion inside(target);
    if (painter.hasClipping())
        inside &= painter.clipRegion();
    if (!system.isEmpty())
        inside &= system.translated(-int(device.dx()), -int(device.dy()));
    return inside;
}

} // namespace

void DrawOpaque(QPainter& painter, TPoint at, const Bitmap32& bitmap, const TRect& srcRect) {
    const TRect source = IntersectRects(srcRect, RectOf(bitmap));
    if (RectIsEmpty(source))
        return;
    // Where the bitmap's origin falls on the painter.
    const QPoint origin(at.X - srcRect.Left, at.Y - srcRect.Top);
    const QRect target = QRect(source.Left, source.Top, WidthOf(source), HeightOf(source)).translated(origin);
    // A window ignores the alpha of a block transfer; Qt would weigh the colours by it.
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (const std::optional<QRegion> inside = ClipInside(painter, target)) {
        // Only what the clips let through is copied, rect by rect, each under its own rect
        // clip (inside the painter's and the device's clip, so the same pixels change, through
        // Qt's plain block copy instead of its per-span path).
        painter.save();
        for (const QRect& part : *inside) {
            painter.setClipRect(part);
            const QRect from = part.translated(-origin);
            DrawOpaqueBlock(painter, part.topLeft(), bitmap, RectAt(from.x(), from.y(), from.width(), from.height()));
        }
        painter.restore();
    } else {
        DrawOpaqueBlock(painter, target.topLeft(), bitmap, source);
    }
    painter.setCompositionMode(mode);
}

} // namespace skin
