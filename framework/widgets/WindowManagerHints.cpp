// The window manager's hints of a self-framed window: frame extents and the title drag's start.
#include "framework/widgets/WindowManagerHints.h"

#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "framework/widgets/X11Connection.h"

#ifdef TOVRIN_HAVE_XCB
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#endif

namespace framework {
namespace {

constexpr const char* kFrameExtentsProperty = "tovrinFrameExtents";

#ifdef TOVRIN_HAVE_XCB
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = x11::Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::uint32_t DevicePixels(int value, qreal ratio) { return std::uint32_t(std::max(0L, std::lround(value * ratio))); }

void PublishExtents(QWidget* window, const QMargins& extents) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_atom_t atom = Atom(connection, "_GTK_FRAME_EXTENTS");
    if (atom == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window->winId());
    if (extents.isNull()) {
        xcb_delete_property(connection, id, atom);
    } else {
        // CARDINAL[4]: left, right, top, bottom.
        const qreal ratio = window->devicePixelRatioF();
        const std::array<std::uint32_t, 4> values{DevicePixels(extents.left(), ratio),
                                                  DevicePixels(extents.right(), ratio),
                                                  DevicePixels(extents.top(), ratio),
                                                  DevicePixels(extents.bottom(), ratio)};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, XCB_ATOM_CARDINAL, 32,
                            std::uint32_t(values.size()), values.data());
    }
    xcb_flush(connection);
}
#endif

} // namespace

void SetFrameExtents(QWidget* window, const QMargins& extents) {
    if (window == nullptr)
        return;
    window->setProperty(kFrameExtentsProperty, extents.isNull() ? QVariant() : QVariant::fromValue(extents));
#ifdef TOVRIN_HAVE_XCB
    PublishExtents(window, extents);
#endif
}

QMargins FrameExtents(const QWidget* window) {
    if (window == nullptr)
        return {};
    return window->property(kFrameExtentsProperty).value<QMargins>();
}

bool StartSystemMove(QWidget* window, QPoint travelled) {
    if (window == nullptr || window->windowHandle() == nullptr)
        return false;
    const QPoint target = window->pos() + travelled;
#ifdef TOVRIN_HAVE_XCB
    if (xcb_connection_t* connection = x11::Connection(); connection && window->testAttribute(Qt::WA_WState_Created)) {
        // Qt states the move's starting point as the last pointer position inside the window,
        // mapped through the geometry Qt knows; a move through Qt would shift that point by the
        // distance travelled and the window would lag the pointer by it. The window is moved
        // behind Qt's back instead: the request reaches the window manager before the move.
        const qreal ratio = window->devicePixelRatioF();
        const std::array<std::uint32_t, 2> place{std::uint32_t(std::lround(target.x() * ratio)),
                                                 std::uint32_t(std::lround(target.y() * ratio))};
        xcb_configure_window(connection, xcb_window_t(window->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             place.data());
        if (window->windowHandle()->startSystemMove())
            return true;
        // No window manager: the window stands where it was put; Qt learns it at once.
        window->move(target);
        return false;
    }
#endif
    window->move(target);
    return window->windowHandle()->startSystemMove();
}

} // namespace framework
