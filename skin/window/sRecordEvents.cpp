// Qt's events for the skin records, the announcements' halos, and where a halo goes.
#include "skin/window/sRecordEvents.h"

#include <QChildEvent>
#include <QGuiApplication>
#include <QWidget>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sCommonData.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sGlow.h"
#include "skin/render/sManagerAccess.h"

namespace skin {
namespace {

constexpr std::string_view kGlowKey = "GLOW";
constexpr int kGlowAlpha = 255;

// Only widget hosts qualify; any other host gives nullptr, and callers then do nothing.
QWidget* HostWidget(const TsCommonData& record) {
    QObject* host = record.Host();
    return host != nullptr && host->isWidgetType() ? static_cast<QWidget*>(host) : nullptr;
}

std::intptr_t AsLParam(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

TRect RectOfQt(const QRect& rect) { return RectAt(rect.left(), rect.top(), rect.width(), rect.height()); }

// The part of the widget that its ancestors do not cut away, in its own coordinates.
TRect VisiblePart(const QWidget& widget) {
    if (!widget.isVisible())
        return {};
    QRect visible = widget.rect();
    QPoint origin(0, 0); // the widget's origin in the ancestor examined
    for (const QWidget* inner = &widget; !inner->isWindow() && inner->parentWidget(); inner = inner->parentWidget()) {
        origin += inner->pos();
        visible &= inner->parentWidget()->rect().translated(-origin);
    }
    return visible.isEmpty() ? TRect{} : RectOfQt(visible);
}

void SendToChildren(QObject* host, int command, int argument) {
    TsControlAccess& access = ControlAccess();
    // Skips children that are not controls and those being destroyed.
    for (QObject* child : access.Children(host))
        if (access.IsControl(child) && !access.IsDestroying(child))
            framework::SendSkinCommand(child, command, argument);
}

void MouseEntered(TsCommonData& record) {
    QObject* host = record.Host();
    if (!record.IsSkinned() || record.IsProvider() || host == nullptr)
        return;
    // A window under a modal one counts as disabled: it shows no hover.
    if (ControlAccess().IsBlocked(host))
        return;
    if (!IsNoHotKind(record.ControlKind))
        record.MouseOver = true;
    // Only windowed hosts become the hot window and get a halo; containers and buttons get none,
    // and edit controls whose section has at least two states switch to their hot look.
    if (!record.IsWindowedHost())
        return;
    ManagerAccess().SetHotWindow(host);
    if (!IsContainerKind(record.ControlKind) && !IsButtonKind(record.ControlKind))
        ShowGlow(record);
    if (IsEditKind(record.ControlKind) && record.Section()->States >= 2)
        record.SwitchToHotLook();
}

void MouseLeft(TsCommonData& record) {
    // A halo goes with the pointer, whatever became of the skin meanwhile.
    record.HideGlow();
    if (!record.IsSkinned())
        return;
    if (!IsNoHotKind(record.ControlKind))
        record.MouseOver = false;
    if (IsEditKind(record.ControlKind))
        record.SwitchToNormalLook();
}

void FocusChanged(TsCommonData& record, bool in) {
    const QWidget* host = HostWidget(record);
    // Only windowed hosts whose focus policy includes tab focus track focus; focus changes mark
    // the background stale and, for edits with a two-state section, swap the look.
    if (!record.IsWindowedHost() || host == nullptr || !(host->focusPolicy() & Qt::TabFocus))
        return;
    record.BackgroundStale = true;
    record.Focused = in;
    if (IsEditKind(record.ControlKind) && record.IsSkinned() && record.Section()->States >= 2) {
        if (in)
            record.SwitchToHotLook();
        else
            record.SwitchToNormalLook();
    }
}

} // namespace

void ShowGlow(TsCommonData& record, bool refresh) {
    const TsGeneralData* section = record.Section();
    QWidget* host = record.IsProvider() ? nullptr : HostWidget(record);
    // Nothing happens without glowing allowed by the manager, a section with a glow, and a widget
    // host that is not the provider.
    if (!ManagerAccess().AllowsGlowing(record.Manager()) || section == nullptr || section->GlowCount < 1 ||
        host == nullptr)
        return;
    // A halo is hidden, not shown, when the pointer is not over the control or the left button is
    // down, and also when refresh is asked for while one exists.
    if (!record.MouseOver || (QGuiApplication::mouseButtons() & Qt::LeftButton) || (record.GlowHandle >= 0 && refresh)) {
        record.HideGlow();
        return;
    }
    // A halo already on show is left as it is.
    if (GlowEffectShown(record.GlowHandle))
        return;
    // The control's rect is in the top-level window's coordinates, while VisiblePart is in the
    // control's own.
    const QPoint origin = host->mapTo(host->window(), QPoint(0, 0));
    const TRect control = RectAt(origin.x(), origin.y(), host->width(), host->height());
    record.GlowHandle = ShowGlowEffect(control, VisiblePart(*host), record.SkinSection(), *record.Model(),
                                       host->window(), kGlowAlpha, section->GlowMargin, kGlowKey);
}

void RenewGlow(TsCommonData& record) {
    // Only a record that has a halo gets a new one.
    if (record.GlowHandle < 0)
        return;
    record.HideGlow();
    ShowGlow(record);
}

bool AnswerSkinCommand(TsCommonData& record, int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // A new skin or none: every halo goes (the next entry of the pointer makes one again).
    if (command == SKC_SKIN_LOADED || command == SKC_SKIN_REMOVED)
        record.HideGlow();
    // The halo is hidden before the record handles a load or removal, and renewed only after the
    // record has taken a refresh from its own manager.
    const bool answered = record.HandleSkinCommand(command, argument, lParam, result);
    // New colours of the same skin: a halo on show takes them.
    if (command == SKC_SKIN_REFRESH && record.FromOwnManager(lParam))
        RenewGlow(record);
    return answered;
}

bool HandleSkinEvent(TsCommonData& record, QEvent* event) {
    if (framework::AnswerSkinCommand(event, [&record](int command, int argument, std::intptr_t lParam,
                                                      std::intptr_t& result) {
            return AnswerSkinCommand(record, command, argument, lParam, result);
        }))
        return true;
    // A skin command the record did not answer goes no further; the switch below handles Qt's own
    // events.
    if (event->type() == framework::kSkinCommandEventType)
        return false;
    TsControlAccess& access = ControlAccess();
    QObject* host = record.Host();
    switch (event->type()) {
    case QEvent::Move:
        // A background drawn from the parent is stale after a move, and the halo sits at the old
        // place.
        if (record.DependsOnParent()) {
            record.BackgroundStale = true;
            framework::SendSkinCommand(host, SKC_BG_CHANGED_IF_NEEDED, 1);
        }
        record.HideGlow();
        break;
    case QEvent::Resize:
        if (record.IsSkinned()) {
            record.BackgroundStale = true;
            // A normal look with a gradient changes under the children when the host is resized,
            // so they are told to check their backgrounds.
            if (record.Section()->Props[TsLook::Normal].GradientPercent > 0 && !record.IsProvider() && host)
                SendToChildren(host, SKC_BG_CHANGED_IF_NEEDED, 1);
            record.HideGlow();
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        FocusChanged(record, event->type() == QEvent::FocusIn);
        break;
    case QEvent::ApplicationFontChange:
    case QEvent::EnabledChange:
        // Hover and focus flags are cleared; the halo goes only when the host is now disabled.
        record.MouseOver = false;
        record.Focused = false;
        if (!record.IsProvider() && host && !access.IsEnabled(host))
            record.HideGlow();
        break;
    case QEvent::WindowBlocked:
        record.MouseOver = false;
        record.HideGlow();
        break;
    case QEvent::ChildPolished:
        if (record.IsWindowedHost()) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // A polished child control that has its own window is reported to the top-level
            // window, with the host's pointer passed as lParam.
            if (access.IsControl(child) && !access.IsWindowless(child))
                framework::SendSkinCommand(access.TopLevel(host), SKC_CONTROL_SKINNED, 0, AsLParam(host));
        }
        break;
    case QEvent::Show:
        record.VisibilityChanged(true);
        break;
    case QEvent::Hide:
        record.VisibilityChanged(false);
        break;
    case QEvent::ShowToParent:
        // Properties are reapplied only when a non-provider host is actually visible.
        if (!record.IsProvider() && host && access.IsVisible(host))
            record.AfterPropertiesLoaded();
        break;
    case QEvent::Enter:
        MouseEntered(record);
        break;
    case QEvent::Leave:
        MouseLeft(record);
        break;
    default:
        break;
    }
    // Only answered skin commands return true; each event handled by the switch returns false.
    return false;
}

} // namespace skin
