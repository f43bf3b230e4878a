// The pointer as a user moves it, sent straight to a widget: entering and leaving, moves (the
// cursor goes along), presses, releases and double clicks at a point of the widget.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace testing_support {

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// The pointer comes onto the widget (at is given as its local, window and screen position).
inline void Hover(QWidget& widget, QPoint at = {2, 2}) {
    QEnterEvent enter(at, at, at);
    QCoreApplication::sendEvent(&widget, &enter);
}
inline void Unhover(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
}

// A move to at with the buttons held; the cursor is put there first.
inline void MoveTo(QWidget& widget, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    QCursor::setPos(widget.mapToGlobal(at));
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}
inline void Press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}
inline void Release(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
inline void DoubleClick(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(widget, QEvent::MouseButtonDblClick, at, button, button);
}

inline QPoint Centre(const QWidget& widget) { return {widget.width() / 2, widget.height() / 2}; }

} // namespace testing_support
