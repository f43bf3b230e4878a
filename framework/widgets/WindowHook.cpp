// The event filter behind the window-creation notification.
#include "framework/widgets/WindowHook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "framework/widgets/ListenerList.h"


namespace framework {
namespace {

// This property marks a top-level widget whose first Show was already reported. A window hidden
// and shown again therefore gives TopLevelShown only once.
constexpr const char* kShownOnceProperty = "tovrinHookShown";

class WindowHookFilter : public QObject {
public:
    ListenerList<WindowHookListener> listeners;

    // The filter never consumes an event, because every path returns false, so each event still
    // reaches its widget. Polish is reported for every widget, but Show and WindowActivate only
    // for windows.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::WindowActivate)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const bool topLevel = widget->isWindow();
        if (type == QEvent::Polish) {
            Notify(widget, topLevel ? WindowHookCode::TopLevelCreated : WindowHookCode::ChildCreated);
        } else if (topLevel && type == QEvent::Show) {
            if (!widget->property(kShownOnceProperty).toBool()) {
                widget->setProperty(kShownOnceProperty, true);
                Notify(widget, WindowHookCode::TopLevelShown);
            }
        } else if (topLevel && type == QEvent::WindowActivate) {
            Notify(widget, WindowHookCode::TopLevelActivated);
        }
        return false;
    }

private:
    void Notify(QWidget* widget, WindowHookCode code) { listeners.Notify(widget, code); }
};

// The reference lets the callers and the destroyed handler reset one shared pointer. A null value
// means no filter exists, and the next AddWindowHookListener makes one.
WindowHookFilter*& Filter() {
    static WindowHookFilter* filter = nullptr;
    return filter;
}

} // namespace

// The filter is created at the first listener. It is installed and parented only when an
// application object exists; without one it holds listeners but sees no events.
int AddWindowHookListener(WindowHookListener listener) {
    WindowHookFilter*& filter = Filter();
    if (filter == nullptr) {
        filter = new WindowHookFilter;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            filter->setParent(app);
            app->installEventFilter(filter);
            // When the application deletes its child filter, this resets the pointer so that no
            // caller touches the freed filter.
            QObject::connect(filter, &QObject::destroyed, [] { Filter() = nullptr; });
        }
    }
    return filter->listeners.Add(std::move(listener));
}

// Removing the last listener uninstalls and deletes the filter. A later Add builds a fresh
// ListenerList whose ids start again at 1, and an id that is not registered changes nothing.
void RemoveWindowHookListener(int id) {
    WindowHookFilter*& filter = Filter();
    if (filter == nullptr)
        return;
    filter->listeners.Remove(id);
    if (filter->listeners.Empty()) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(filter);
        delete filter;
        // The pointer is reset here as well, because the destroyed handler was connected only when
        // an application existed.
        filter = nullptr;
    }
}

} // namespace framework
