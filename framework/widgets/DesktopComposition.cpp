// The platform's answer to "are windows composited?", asked of the X server where there is one,
// and the watch on the compositing manager's selection.
#include "framework/widgets/DesktopComposition.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <memory>

#include "framework/widgets/ListenerList.h"
#include "framework/widgets/X11Connection.h"

#ifdef TOVRIN_HAVE_XCB
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace framework {
namespace {

#ifdef TOVRIN_HAVE_XCB
// The atom of "_NET_WM_CM_S<screen>", the selection a compositing manager owns.
xcb_atom_t CompositorSelection(xcb_connection_t* connection) {
    int screen = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string name(display);
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > name.rfind(':'))
            screen = std::atoi(name.c_str() + dot + 1);
    }
    const std::string selection = "_NET_WM_CM_S" + std::to_string(screen);
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(selection.size()), selection.c_str());
    const auto atom = x11::Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool X11CompositorRunning() {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr)
        return false;
    const xcb_atom_t atom = CompositorSelection(connection);
    if (atom == XCB_ATOM_NONE)
        return false;
    const auto owner =
        x11::Owned(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// The XFixes SelectionNotify event as the X protocol lays it out (the event Qt's own selection
// watch on _NET_WM_CM_S<n> brings in; its subtype 0 is "owner set", 1 and 2 "owner gone").
struct SelectionNotifyEvent {
    std::uint8_t ResponseType;
    std::uint8_t Subtype;
    std::uint16_t Sequence;
    xcb_window_t Window;
    xcb_window_t Owner;
    xcb_atom_t Selection;
    xcb_timestamp_t Timestamp;
    xcb_timestamp_t SelectionTimestamp;
};
constexpr std::uint8_t kXFixesSelectionNotify = 0;
#endif

void NotifyListeners();

// The listeners, and (on X11) the watch for the selection's owner changing.
class CompositionWatch {
public:
    ListenerList<CompositionListener> listeners;

    CompositionWatch() {
#ifdef TOVRIN_HAVE_XCB
        xcb_connection_t* connection = x11::Connection();
        if (connection == nullptr)
            return;
        const xcb_atom_t selection = CompositorSelection(connection);
        const char* name = "XFIXES";
        const auto xfixes = x11::Owned(xcb_query_extension_reply(
            connection, xcb_query_extension(connection, std::uint16_t(std::strlen(name)), name), nullptr));
        if (!xfixes || !xfixes->present)
            return;
        const auto selectionNotify = std::uint8_t(xfixes->first_event + kXFixesSelectionNotify);
        x11Watch_ = std::make_unique<x11::EventWatch>([selection, selectionNotify](const xcb_generic_event_t& event) {
            if (x11::EventType(event) != selectionNotify ||
                reinterpret_cast<const SelectionNotifyEvent&>(event).Selection != selection)
                return;
            // Told after Qt has handled the event, from the loop, so that listeners may open windows.
            QTimer::singleShot(0, qApp, [] { NotifyListeners(); });
        });
#endif
    }

private:
#ifdef TOVRIN_HAVE_XCB
    std::unique_ptr<x11::EventWatch> x11Watch_;
#endif
};

CompositionWatch*& Watch() {
    static CompositionWatch* watch = nullptr;
    return watch;
}

void NotifyListeners() {
    if (CompositionWatch* watch = Watch())
        watch->listeners.Notify();
}

} // namespace

bool DesktopComposites() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform.startsWith(QLatin1String("wayland")))
        return true;
#ifdef TOVRIN_HAVE_XCB
    if (platform == QLatin1String("xcb"))
        return X11CompositorRunning();
#endif
    return false;
}

int AddCompositionListener(CompositionListener listener) {
    CompositionWatch*& watch = Watch();
    if (watch == nullptr) {
        watch = new CompositionWatch;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // The watch goes with the application.
            QObject::connect(app, &QObject::destroyed, [] {
                delete Watch();
                Watch() = nullptr;
            });
        }
    }
    return watch->listeners.Add(std::move(listener));
}

void RemoveCompositionListener(int id) {
    if (CompositionWatch* watch = Watch())
        watch->listeners.Remove(id);
}

} // namespace framework
