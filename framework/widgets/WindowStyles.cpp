// What a widget's state and class say about its platform style bits.
#include "framework/widgets/WindowStyles.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QWidget>

namespace framework {
namespace {

// The button bits are chosen by class, with a group box tested first. Checkboxes map to the
// three-state or two-state style by isTristate, and a default push button gets BS_DEFPUSHBUTTON.
// Any other class gives 0, so the caller may OR the result in unconditionally.
std::uint32_t ButtonStyle(const QWidget& widget) {
    if (qobject_cast<const QGroupBox*>(&widget) != nullptr)
        return BS_GROUPBOX;
    if (const auto* check = qobject_cast<const QCheckBox*>(&widget))
        return check->isTristate() ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
    if (qobject_cast<const QRadioButton*>(&widget) != nullptr)
        return BS_AUTORADIOBUTTON;
    if (const auto* push = qobject_cast<const QPushButton*>(&widget))
        return push->isDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return 0;
}

// A pixmap wins over alignment. HCenter is tested before Right, so a label with both bits set
// counts as centred; left, justified or no horizontal alignment all give SS_LEFT.
std::uint32_t StaticStyle(const QLabel& label) {
    if (!label.pixmap().isNull())
        return SS_BITMAP;
    const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return SS_CENTER;
    if (horizontal & Qt::AlignRight)
        return SS_RIGHT;
    return SS_LEFT;
}

// A top-level window: its frame parts, as the flags ask for them (Qt fills the hints of a window
// that names none by its type).
void TopLevelStyle(const QWidget& widget, WindowStyleBits& bits) {
    const Qt::WindowFlags flags = widget.windowFlags();
    const Qt::WindowType type = widget.windowType();
    // Popups, tooltips, splash screens and any QDialog get WS_POPUP even when frameless. Only
    // popups and tooltips get a thin border, and those three types stop before any caption bits.
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        bits.Style |= WS_POPUP;
    if (qobject_cast<const QDialog*>(&widget) != nullptr)
        bits.Style |= WS_POPUP;
    if (flags & Qt::FramelessWindowHint)
        return;
    if (type == Qt::Popup || type == Qt::ToolTip)
        bits.Style |= WS_BORDER;
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return;
    // Without CustomizeWindowHint, a caption and a system menu are assumed. With it, each appears
    // only when its hint is set, and a missing close hint marks the class CS_NOCLOSE.
    const bool custom = flags.testFlag(Qt::CustomizeWindowHint);
    if (!custom || flags.testFlag(Qt::WindowTitleHint))
        bits.Style |= WS_CAPTION;
    if (!custom || flags.testFlag(Qt::WindowSystemMenuHint))
        bits.Style |= WS_SYSMENU;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        bits.Style |= WS_MINIMIZEBOX;
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        bits.Style |= WS_MAXIMIZEBOX;
    if (flags.testFlag(Qt::WindowContextHelpButtonHint))
        bits.ExStyle |= WS_EX_CONTEXTHELP;
    if (type == Qt::Tool)
        bits.ExStyle |= WS_EX_TOOLWINDOW;
    if (custom && !flags.testFlag(Qt::WindowCloseButtonHint))
        bits.ClassStyle |= CS_NOCLOSE;
    // A size fixed by equal minimum and maximum drops the sizing frame. For example, a QDialog
    // limited to exactly 300 x 200 gets DS_MODALFRAME, while a fixed window that is not a dialog
    // gets neither frame bit.
    const bool fixedSize = widget.minimumSize() == widget.maximumSize();
    if (!fixedSize)
        bits.Style |= WS_THICKFRAME;
    else if (qobject_cast<const QDialog*>(&widget) != nullptr)
        bits.Style |= DS_MODALFRAME;
    if (widget.isMinimized())
        bits.Style |= WS_MINIMIZE;
    if (widget.isMaximized())
        bits.Style |= WS_MAXIMIZE;
}

} // namespace

// A null widget gives the bits as default-constructed.
WindowStyleBits WindowStyleOf(const QWidget* widget) {
    WindowStyleBits bits;
    if (widget == nullptr)
        return bits;
    // A child's own visibility: it counts as visible before its window is first shown.
    if (widget->isWindow() ? widget->isVisible() : widget->isVisibleTo(widget->window()))
        bits.Style |= WS_VISIBLE;
    if (!widget->isEnabled())
        bits.Style |= WS_DISABLED;
    if (widget->layoutDirection() == Qt::RightToLeft)
        bits.ExStyle |= WS_EX_RTLREADING;
    if (widget->testAttribute(Qt::WA_TranslucentBackground))
        bits.ExStyle |= WS_EX_LAYERED;
    // A window returns here with its frame bits only, so WS_CHILD, the tab stop and the control
    // classes' bits apply only to child widgets.
    if (widget->isWindow()) {
        TopLevelStyle(*widget, bits);
        return bits;
    }
    bits.Style |= WS_CHILD;
    // Any focus policy that includes tab focus, such as TabFocus, StrongFocus or WheelFocus, makes
    // the child a tab stop.
    if (widget->focusPolicy() & Qt::TabFocus)
        bits.Style |= WS_TABSTOP;
    bits.Style |= ButtonStyle(*widget);
    // ButtonStyle gave 0 for a label, so the static bits add to nothing. The static edge needs
    // both a sunken shadow and an actual frame shape.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        bits.Style |= StaticStyle(*label);
        if (label->frameShadow() == QFrame::Sunken && label->frameShape() != QFrame::NoFrame)
            bits.ExStyle |= WS_EX_STATICEDGE;
    }
    if (qobject_cast<const QSizeGrip*>(widget) != nullptr)
        bits.Style |= SBS_SIZEGRIP;
    return bits;
}

} // namespace framework
