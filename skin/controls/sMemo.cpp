// The memo's skin commands, its edit handler's life and the platform's painting of its text.
#include "skin/controls/sMemo.h"

#include <QCoreApplication>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"
#include "skin/window/vlSBUtilsEdit.h"

namespace skin {

namespace {
// Stored in ControlKind so the skin record knows the control is a memo.
constexpr int kKindMemo = 7;
constexpr std::string_view kMemoSection = "EDIT";
} // namespace

TsMemo::TsMemo(QWidget* parent)
    : framework::TMemo(parent), SkinData(this, TsRecordCache::With), BoundLabel(this, &SkinData) {
    SkinData.ControlKind = kKindMemo;
    // A section set before this point is kept; only an empty one gets the default.
    if (SkinData.SkinSection().empty())
        SkinData.SetSkinSection(kMemoSection);
    SkinData.AfterPropertiesLoaded();
    // Attached last, after properties load, because AttachScrollAdapter checks IsSkinned.
    AttachScrollAdapter();
}

TsMemo::~TsMemo() {
    // The record is marked first, then the handler is freed before the memo's members go.
    MarkDestroying(this);
    FreeScrollAdapter();
}

void TsMemo::SetDisabledKind(int kind) {
    if (AssignChanged(disabledKind_, kind))
        update();
}

TvlEditWnd* TsMemo::ScrollAdapter() const { return scrollAdapter_.get(); }

void TsMemo::AttachScrollAdapter() {
    if (!SkinData.IsSkinned()) {
        FreeScrollAdapter();
        return;
    }
    // A handler that reports Destroyed has given the memo back; it is freed so a fresh one is made
    // below.
    if (scrollAdapter_ && scrollAdapter_->Destroyed())
        FreeScrollAdapter();
    if (!scrollAdapter_)
        scrollAdapter_ = std::make_unique<TvlEditWnd>(this, &SkinData, this);
}

void TsMemo::FreeScrollAdapter() { scrollAdapter_.reset(); }

bool TsMemo::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    const bool own = SkinData.FromOwnManager(lParam);
    switch (command) {
    case SKC_SKIN_LOADED:
    case SKC_SKIN_REFRESH:
    case SKC_SKIN_REMOVED:
        // The handler, when there is one, has answered for the record already.
        if (!scrollAdapter_)
            AnswerAnnouncement(SkinData, *this, command, argument, lParam, result);
        // Only the memo's own manager changes the handler: removal frees it, and a load or refresh
        // attaches one (or frees it if the memo is now unskinned).
        if (own) {
            if (command == SKC_SKIN_REMOVED)
                FreeScrollAdapter(); // the lines stay: the memo is not made anew
            else
                AttachScrollAdapter();
            update();
        }
        return true;
    case SKC_IS_SKINNED:
        // Answers 1 to SKC_IS_SKINNED whatever the record's state.
        result = 1;
        return true;
    case SKC_GET_APPLICATION:
        result = reinterpret_cast<std::intptr_t>(QCoreApplication::instance());
        return true;
    default:
        return false;
    }
}

bool TsMemo::event(QEvent* event) {
    if (framework::AnswerSkinCommand(event, this, &TsMemo::HandleCommand))
        return true;
    // The record sees the event first. The base memo is skipped when the record consumed it, but
    // the switch and the bound label still run.
    const bool consumed = HandleSkinEvent(SkinData, event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::EnabledChange:
        update();
        break;
    case QEvent::ShowToParent:
        // Showing the memo recreates a handler that was lost while hidden.
        AttachScrollAdapter();
        break;
    default:
        break;
    }
    // The bound label hears every event that got past the skin commands.
    BoundLabel.EditChanged(event);
    return consumed || framework::TMemo::event(event);
}

void TsMemo::paintEvent(QPaintEvent* event) {
    // The text needs nothing of the parent's image: only a window animation holds it.
    if (SkinData.IsSkinned() && ScreenPaintingHeld())
        return;
    framework::TMemo::paintEvent(event);
}

} // namespace skin
