// The X11 input shape of a window and of its window manager's frame, kept across reparenting.
#include "framework/widgets/InputShape.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "framework/widgets/X11Connection.h"

#ifdef TOVRIN_HAVE_XCB_SHAPE
#include <xcb/shape.h>

#include <cmath>
#include <map>
#include <vector>
#endif

namespace framework {
namespace {

// The region is kept as a dynamic property. An empty region is stored as an invalid QVariant,
// which InputRegion reads back as an empty QRegion.
constexpr const char* kInputRegionProperty = "tovrinInputRegion";

#ifdef TOVRIN_HAVE_XCB_SHAPE
std::vector<xcb_rectangle_t> DeviceRects(const QRegion& region, qreal ratio, QPoint offset) {
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : region) {
        const int left = int(std::floor(r.left() * ratio)) + offset.x();
        const int top = int(std::floor(r.top() * ratio)) + offset.y();
        const int right = int(std::ceil((r.right() + 1) * ratio)) + offset.x();
        const int bottom = int(std::ceil((r.bottom() + 1) * ratio)) + offset.y();
        rects.push_back({std::int16_t(left), std::int16_t(top), std::uint16_t(right - left), std::uint16_t(bottom - top)});
    }
    return rects;
}

void ShapeInput(xcb_connection_t* connection, xcb_window_t window, const QRegion& region, qreal ratio, QPoint offset) {
    // Setting the input mask to no pixmap removes the input shape, which returns the window to its
    // default input area.
    if (region.isEmpty()) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, window, 0, 0, XCB_PIXMAP_NONE);
        return;
    }
    const std::vector<xcb_rectangle_t> rects = DeviceRects(region, ratio, offset);
    // SO_SET replaces any earlier input shape rather than combining with it.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                         std::uint32_t(rects.size()), rects.data());
}

// The window and every ancestor below the root (a window manager's frame, and the windows it
// nests in that frame) get the shape, each in its own coordinates.
void ApplyShape(QWidget* widget) {
    xcb_connection_t* connection = x11::Connection();
    // Nothing happens without an X connection or before the native window exists. Calling winId()
    // earlier would create that window.
    if (connection == nullptr || !widget->testAttribute(Qt::WA_WState_Created))
        return;
    const QRegion region = InputRegion(widget);
    const qreal ratio = widget->devicePixelRatioF();
    const auto window = xcb_window_t(widget->winId());
    ShapeInput(connection, window, region, ratio, {});
    xcb_window_t child = window;
    // At most 8 ancestors are walked. The walk stops at the root, at a missing parent or at a
    // failed reply.
    for (int depth = 0; depth < 8; ++depth) {
        const auto tree = x11::Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, child), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
            break;
        // The window's origin, translated into the parent's coordinates, places the same region
        // where the window sits inside that parent.
        const auto at = x11::Owned(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, tree->parent, 0, 0), nullptr));
        if (!at)
            break;
        ShapeInput(connection, tree->parent, region, ratio, {at->dst_x, at->dst_y});
        child = tree->parent;
    }
    // The flush sends the shape requests now instead of leaving them buffered.
    xcb_flush(connection);
}

// Windows with a shape, by X window id; a reparenting gives the new frame the shape too.
std::map<xcb_window_t, QPointer<QWidget>>& ShapedWindows() {
    static std::map<xcb_window_t, QPointer<QWidget>> windows;
    // The watch is created once, on the first call. On a ReparentNotify for a registered window
    // whose widget still exists, the shape is applied again, later, from the event loop.
    static x11::EventWatch* watch = new x11::EventWatch([](const xcb_generic_event_t& event) {
        if (x11::EventType(event) != XCB_REPARENT_NOTIFY)
            return;
        const auto& reparent = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
        const auto found = windows.find(reparent.window);
        if (found == windows.end() || found->second.isNull())
            return;
        QPointer<QWidget> widget = found->second;
        // The QPointer is checked again because the widget may be destroyed before the timer
        // fires.
        QTimer::singleShot(0, qApp, [widget] {
            if (widget)
                ApplyShape(widget);
        });
    });
    Q_UNUSED(watch);
    return windows;
}
#endif

} // namespace

void SetInputRegion(QWidget* window, const QRegion& region) {
    if (window == nullptr)
        return;
    // The property is stored on every platform, so InputRegion answers even where no X shape is
    // applied.
    window->setProperty(kInputRegionProperty, region.isEmpty() ? QVariant() : QVariant::fromValue(region));
#ifdef TOVRIN_HAVE_XCB_SHAPE
    if (x11::Connection() == nullptr)
        return;
    // Only a window that already has a native id is registered, because winId() would create one.
    // ApplyShape also returns early for such a window.
    if (window->testAttribute(Qt::WA_WState_Created))
        ShapedWindows()[xcb_window_t(window->winId())] = window;
    ApplyShape(window);
#endif
}

QRegion InputRegion(const QWidget* window) {
    if (window == nullptr)
        return {};
    return window->property(kInputRegionProperty).value<QRegion>();
}

} // namespace framework
