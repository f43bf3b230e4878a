// The X connection, native X events and the application's watch on them.
#include "framework/widgets/X11Connection.h"

#ifdef TOVRIN_HAVE_XCB
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace framework::x11 {

xcb_connection_t* Connection() {
    // Any platform but xcb, offscreen included, returns null here before the native interface is
    // asked.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

const xcb_generic_event_t* AsEvent(const QByteArray& eventType, void* message) {
    // Qt names X events by this type string, so any other kind of native event yields null.
    if (eventType != "xcb_generic_event_t" || message == nullptr)
        return nullptr;
    return static_cast<const xcb_generic_event_t*>(message);
}

EventWatch::EventWatch(std::function<void(const xcb_generic_event_t&)> onEvent) : onEvent_(std::move(onEvent)) {
    // Without an application object the filter is never installed, so onEvent_ is never called.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
}

bool EventWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (const xcb_generic_event_t* event = AsEvent(eventType, message))
        onEvent_(*event);
    // False lets Qt go on handling the event after the callback has seen it.
    return false;
}

} // namespace framework::x11
#endif
