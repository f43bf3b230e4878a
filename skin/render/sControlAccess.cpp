// The QObject-only answers, in force until the widget layer installs its own.
#include "skin/render/sControlAccess.h"

#include <QMetaObject>

#include "skin/data/sSystemColors.h"

namespace skin {

// Without the widget layer no object counts as a control and every object has empty bounds, so
// painters asking about geometry get nothing to work with.
bool TsControlAccess::IsControl(const QObject*) const { return false; }
QObject* TsControlAccess::Parent(const QObject* control) const { return control ? control->parent() : nullptr; }
// Copies the object's QObject children in the order Qt keeps them, without filtering out
// non-controls; a null object yields an empty list.
std::vector<QObject*> TsControlAccess::Children(const QObject* control) const {
    if (control == nullptr)
        return {};
    const QObjectList& children = control->children();
    return {children.begin(), children.end()};
}
TRect TsControlAccess::Bounds(const QObject*) const { return {}; }
// Climbs through the virtual Parent, so an installed access that redefines Parent also redefines
// this walk; an object without a parent is its own top level, and null gives null.
QObject* TsControlAccess::TopLevel(const QObject* control) const {
    QObject* top = const_cast<QObject*>(control);
    while (top != nullptr && Parent(top) != nullptr)
        top = Parent(top);
    return top;
}
// Nothing counts as visible, showing, focused or opaque until real answers are installed, though
// every object counts as enabled.
bool TsControlAccess::IsVisible(const QObject*) const { return false; }
bool TsControlAccess::IsShowing(const QObject*) const { return false; }
bool TsControlAccess::IsEnabled(const QObject*) const { return true; }
bool TsControlAccess::IsBlocked(const QObject*) const { return false; }
bool TsControlAccess::IsWindowless(const QObject*) const { return false; }
bool TsControlAccess::IsDestroying(const QObject*) const { return false; }
bool TsControlAccess::HasFocus(const QObject*) const { return false; }
bool TsControlAccess::IsOpaque(const QObject*) const { return false; }
bool TsControlAccess::IsLabel(const QObject*) const { return false; }
bool TsControlAccess::IsScrollingWindow(const QObject*) const { return false; }
bool TsControlAccess::IsGroupBoxWindow(const QObject*) const { return false; }
bool TsControlAccess::IsRightToLeft(const QObject*) const { return false; }

// Strips everything up to the last "::", so "skin::TsButton" gives "TsButton", and a name without
// a namespace comes back unchanged.
std::string TsControlAccess::ClassName(const QObject* object) const {
    if (object == nullptr)
        return {};
    const std::string qualified = object->metaObject()->className();
    const std::size_t colon = qualified.rfind("::");
    return colon == std::string::npos ? qualified : qualified.substr(colon + 2);
}

// Colours fall back to the system button face and window text; the setters and Invalidate do
// nothing, and Render reports that it cannot paint.
TColor TsControlAccess::Color(const QObject*) const { return clBtnFace; }
void TsControlAccess::SetColor(QObject*, TColor) {}
TColor TsControlAccess::FontColor(const QObject*) const { return clWindowText; }
void TsControlAccess::SetFontColor(QObject*, TColor) {}
void TsControlAccess::Invalidate(QObject*, TsRedraw) {}
bool TsControlAccess::Render(QObject*, Bitmap32&, TPoint, const TRect&) { return false; }

namespace {
// Created on first use, so ControlAccess always has an object to return even before anything is
// installed.
std::unique_ptr<TsControlAccess>& Installed() {
    static std::unique_ptr<TsControlAccess> access = std::make_unique<TsControlAccess>();
    return access;
}
} // namespace

TsControlAccess& ControlAccess() { return *Installed(); }

std::unique_ptr<TsControlAccess> SetControlAccess(std::unique_ptr<TsControlAccess> access) {
    // The old access is moved out before the new one is stored, so the caller can reinstall it
    // later; passing null installs fresh defaults.
    std::unique_ptr<TsControlAccess> previous = std::move(Installed());
    Installed() = access ? std::move(access) : std::make_unique<TsControlAccess>();
    return previous;
}

} // namespace skin
