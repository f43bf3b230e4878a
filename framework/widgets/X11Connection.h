// The X server behind the application, for the few questions Qt does not answer itself (is a
// compositing manager running, the input shape of a window): the connection, the replies as
// owned pointers, the native events Qt hands to event filters, and one filter that calls back
// on them. Only for the framework's own sources, built where the X client library exists.
#pragma once

#ifdef TOVRIN_HAVE_XCB
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

class QByteArray;

namespace framework::x11 {

// The X connection of a running xcb application; null on any other platform, without an
// application object, and on the offscreen platform.
xcb_connection_t* Connection();

// A reply of the X server, freed as the protocol wants (free()).
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T>
Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

// The event type of an X event without the bit that marks events sent by other clients.
inline std::uint8_t EventType(const xcb_generic_event_t& event) {
    constexpr std::uint8_t kSentEventBit = 0x80;
    return std::uint8_t(event.response_type & ~kSentEventBit);
}

// The X event in a native event, or nullptr for any other kind of native event.
const xcb_generic_event_t* AsEvent(const QByteArray& eventType, void* message);

// A native event filter of the application that hands every X event to a function; installed
// while it lives (the base class removes it again). The event always goes on to Qt.
class EventWatch : public QAbstractNativeEventFilter {
public:
    explicit EventWatch(std::function<void(const xcb_generic_event_t&)> onEvent);
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(const xcb_generic_event_t&)> onEvent_;
};

} // namespace framework::x11
#endif
