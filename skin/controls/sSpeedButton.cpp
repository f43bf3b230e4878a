// The speed button's look, its cache, its painting by its container, the pointer and the press,
// and the fades between its looks.
#include "skin/controls/sSpeedButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "skin/controls/sGraphicControl.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sImageView.h"
#include "skin/render/sMaskPaint.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/render/sSkinnedText.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {

namespace {

// Returns null when the record has no manager or its manager is not a TsSkinManager, so every
// caller checks the result before use.
TsSkinManager* ManagerOf(const TsCommonData& record) { return qobject_cast<TsSkinManager*>(record.Manager()); }

} // namespace

TsSpeedButton::TsSpeedButton(QWidget* parent)
    : framework::TGraphicControl(parent), SkinData(this, TsRecordCache::With) {
    // The kind is set before AfterPropertiesLoaded so that the record finishes loading with the
    // speed-button kind already in place.
    SkinData.ControlKind = kKindSpeedButton;
    SkinData.AfterPropertiesLoaded();
}

TsSpeedButton::~TsSpeedButton() {
    // The fade is stopped and the manager's hot button is cleared only when it is this one, so the
    // manager keeps no pointer to a button being destroyed.
    MarkDestroying(this);
    StopSpeedButtonFade(fader_);
    if (TsSkinManager* manager = ManagerOf(SkinData); manager && manager->HotSpeedButton() == this)
        manager->SetHotSpeedButton(nullptr);
}

// ---------------------------------------------------------------- properties

void TsSpeedButton::Stale() {
    // A stale background makes CacheStale true, so the paint that update() schedules rebuilds the
    // cache.
    SkinData.BackgroundStale = true;
    update();
}

void TsSpeedButton::SetDisabledKind(int kind) {
    // Stale runs only when AssignChanged reports a new value, so setting the same kind again costs
    // no rebuild.
    if (AssignChanged(disabledKind_, kind))
        Stale();
}

void TsSpeedButton::SetDrawOverBorder(bool over) {
    if (AssignChanged(drawOverBorder_, over))
        Stale();
}

void TsSpeedButton::SetDown(bool down) {
    if (AssignChanged(down_, down))
        Stale();
}

// ---------------------------------------------------------------- the look

int TsSpeedButton::RenderState() const {
    // Down or held-with-pointer-over gives 2 and active gives 1. The result is then clamped to the
    // section's state count: a two-state section turns pressed 2 into 1, and a missing section
    // always gives 0.
    int state = 0;
    if (down_ || (held_ && SkinData.MouseOver))
        state = 2;
    else if (SkinData.IsActive())
        state = 1;
    const TsGeneralData* section = SkinData.Section();
    const int states = section ? section->States : 1;
    return std::max(0, std::min(state, states - 1));
}

bool TsSpeedButton::CacheStale() const {
    const Bitmap32* cache = SkinData.CacheBitmap.get();
    // Any change of size, render state or enabled state forces a rebuild. cachedState_ starts at
    // -1, so the first paint always rebuilds.
    return SkinData.BackgroundStale || cache == nullptr || cache->Width() != width() || cache->Height() != height() ||
           cachedState_ != RenderState() || cachedEnabled_ != isEnabled();
}

bool TsSpeedButton::PrepareCache() {
    if (!SkinData.IsSkinned())
        return false;
    // No cache is built until the container can supply the backdrop behind the button;
    // PrepareCache then returns false and the caller paints nothing.
    const std::optional<TsParentBackdrop> parent = StartCacheRebuild(SkinData);
    if (!parent)
        return false;
    Bitmap32& cache = *SkinData.CacheBitmap;
    const int state = RenderState();
    // Over the border, the whole section picture goes under the glyph. Otherwise the border mask
    // is painted last, after the glyph, so the border covers it.
    if (drawOverBorder_) {
        PaintSection(SkinData, parent->Backdrop, state, UseBackdrop::Yes, cache, {0, 0}, RectOf(cache));
        PaintGlyph(cache, state);
    } else {
        PaintSectionBackground(SkinData, parent->Backdrop, state, cache, {0, 0}, RectOf(cache));
        PaintGlyph(cache, state);
        if (const TsMaskData* border = SkinData.BorderMask())
            PaintSkinMask(cache, RectOf(cache), BitmapBackdrop(&cache), UseBackdrop::Yes, state, *border,
                          MaskPicture(*SkinData.Model(), *border));
    }
    // A button disabled only with its container takes the container's blend, not one of its own.
    if (testAttribute(Qt::WA_ForceDisabled))
        PaintDisabledLook(cache, (disabledKind_ & dkBlended ? dlBlendWithParent : 0) |
                                     (disabledKind_ & dkGrayed ? dlDesaturate : 0),
                          this, {0, 0}, parent->Backdrop);
    // OnPaint sees the finished cache after the disabled look and may draw on it; the state is
    // recorded only afterwards.
    if (OnPaint)
        OnPaint(this, cache);
    SkinData.BackgroundStale = false;
    // Recording the state and enabled flag used makes CacheStale false until one of them changes.
    cachedState_ = state;
    cachedEnabled_ = isEnabled();
    return true;
}

// ---------------------------------------------------------------- painting

void TsSpeedButton::paintEvent(QPaintEvent*) {
    if (!IsPaintingCopy(this)) {
        // Outside its container's image only a button whose container paints no windowless
        // children paints itself: the framework's look.
        if (PaintsItselfNow(this)) {
            QPainter painter(this);
            PaintPlain(painter);
        }
        return;
    }
    QPainter painter(this);
    if (!SkinData.IsSkinned()) {
        PaintPlain(painter);
        return;
    }
    if (SkinData.IsUpdating()) {
        // The key pixel tells the container to leave the button out of its copy.
        painter.fillRect(0, 0, 1, 1, framework::ToQColor(kTransparentKey));
        return;
    }
    if (fader_ && fader_->isActive() && !fader_->FrameImage.Empty()) {
        // While a fade runs, its current frame replaces the cache; the cache is shown again once
        // the fade stops.
        DrawOpaque(painter, {0, 0}, fader_->FrameImage, RectOf(fader_->FrameImage));
        return;
    }
    // A failed rebuild leaves the button unpainted for this paint rather than showing an outdated
    // cache.
    if (CacheStale() && !PrepareCache())
        return;
    const Bitmap32& cache = *SkinData.CacheBitmap;
    DrawOpaque(painter, {0, 0}, cache, RectOf(cache));
}

// ---------------------------------------------------------------- fades

void TsSpeedButton::StopFade() {
    if (!fader_)
        return;
    // The cache may hold a look from mid-fade, so it is marked stale and rebuilt for the current
    // state by the next paint.
    StopSpeedButtonFade(fader_);
    SkinData.BackgroundStale = true;
}

void TsSpeedButton::FadeEnded() {
    StopSpeedButtonFade(fader_);
    // The last frame was the cache itself: nothing to rebuild, the next paint shows the cache.
    update();
}

bool TsSpeedButton::ShowFadeFrame(const Bitmap32&) {
    // The container paints the button, which shows the fade's frame while it runs.
    if (isVisible() && !ScreenPaintingHeld())
        repaint();
    return true;
}

void TsSpeedButton::Fade(bool fast, TsAnimatEvent animatEvent) {
    if (!SkinData.IsSkinned()) {
        update();
        return;
    }
    // AnimationEventWanted decides from the button's own event mask and the manager whether this
    // event animates or only changes the look.
    FadeSpeedButton(*this, fader_, fast, AnimationEventWanted(animatEvents_, animatEvent, ManagerOf(SkinData)));
}

// ---------------------------------------------------------------- the pointer and the press

void TsSpeedButton::MouseEntered() {
    // A repeated Enter is ignored because MouseOver is already set, and disabled or blocked
    // buttons never become hot.
    if (!isEnabled() || SkinData.MouseOver || ControlAccess().IsBlocked(this))
        return;
    if (OnMouseEnter)
        OnMouseEnter(this);
    SkinData.MouseOver = true;
    if (TsSkinManager* manager = ManagerOf(SkinData))
        manager->SetHotSpeedButton(this);
    Fade(false, aeMouseEnter);
}

void TsSpeedButton::MouseLeft() {
    // Only a button that counted the pointer as over it reacts. It clears the manager's hot button
    // only if that is still this one.
    if (!SkinData.MouseOver)
        return;
    if (OnMouseLeave)
        OnMouseLeave(this);
    SkinData.MouseOver = false;
    if (TsSkinManager* manager = ManagerOf(SkinData); manager && manager->HotSpeedButton() == this)
        manager->SetHotSpeedButton(nullptr);
    Fade(false, aeMouseLeave);
}

void TsSpeedButton::ForgetPointer() {
    SkinData.MouseOver = false;
    // Unlike MouseLeft, this fires no OnMouseLeave and runs no fade: the look jumps to normal on
    // the next paint.
    StopFade();
    Stale();
}

void TsSpeedButton::Click() {
    if (OnClick)
        OnClick(this);
}

void TsSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // held_ together with MouseOver makes RenderState report pressed, and a pointer that leaves
    // while held shows the hot or normal look.
    held_ = true;
    // A modal window opened while the button is held ends the press: its release never comes.
    if (QWidget* top = window(); top != this) {
        // When the button is its own window, nothing is watched.
        watchedWindow_ = top;
        top->installEventFilter(this);
    }
    // MouseOver is set from the press position, so a press that arrives without an earlier Enter
    // still shows the pressed look.
    SkinData.MouseOver = rect().contains(event->position().toPoint());
    Fade(true, aeMouseDown);
}

void TsSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !held_)
        return;
    // The frame is used only if it matches the current width. The cache is rebuilt while held_ is
    // still true, so the pressed look is painted before the release fade starts from it.
    if (fader_ && fader_->isActive() && !fader_->FrameImage.Empty() && fader_->FrameImage.Width() == width()) {
        // The press fade is cut short: its last look is shown at once.
        StopFade();
        PrepareCache();
        repaint();
    }
    // The position is tested before EndPress and the fade. Only a release inside the button
    // clicks, and PressEnded follows the click.
    const bool inside = rect().contains(event->position().toPoint());
    EndPress();
    Fade(true, aeMouseUp);
    if (inside)
        Click();
    PressEnded(false);
}

void TsSpeedButton::EndPress() {
    held_ = false;
    // watchedWindow_ is a QPointer, so a window destroyed during the press is simply skipped.
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = nullptr;
}

void TsSpeedButton::CancelPress() {
    // Neither held nor down means there is nothing to cancel, so hide and disable events on an
    // idle button cost nothing.
    if (!held_ && !down_)
        return;
    EndPress();
    // down_ is cleared directly rather than through SetDown, and the single Stale below covers
    // both changes. PressEnded(true) runs without Click.
    down_ = false;
    SkinData.MouseOver = false;
    StopFade();
    Stale();
    PressEnded(true);
}

bool TsSpeedButton::eventFilter(QObject* watched, QEvent* event) {
    // The filter never consumes events: the watched window still gets its own blocking or hiding.
    if (watched == watchedWindow_ && (event->type() == QEvent::WindowBlocked || event->type() == QEvent::Hide))
        CancelPress();
    return false;
}

// ---------------------------------------------------------------- commands and events

bool TsSpeedButton::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // A skin load, refresh or removal from the button's own manager stops any fade before the
    // announcement is answered, so no frame built from the old skin stays on screen.
    if (SkinData.FromOwnManager(lParam) &&
        (command == SKC_SKIN_LOADED || command == SKC_SKIN_REFRESH || command == SKC_SKIN_REMOVED))
        StopFade();
    if (AnswerAnnouncement(SkinData, *this, command, argument, lParam, result))
        return true;
    switch (command) {
    case SKC_STOP_FADING:
        StopFade();
        return true;
    case SKC_MOUSE_LEFT:
        // Another button became the manager's hot one.
        if (SkinData.FromOwnManager(lParam))
            MouseLeft();
        return true;
    case SKC_CLEAR_BG_CHANGED:
        // The reply is 0 when the cache was rebuilt and 1 when the container could not supply its
        // backdrop yet.
        result = PrepareCache() ? 0 : 1;
        return true;
    default:
        return false;
    }
}

bool TsSpeedButton::event(QEvent* event) {
    if (framework::AnswerSkinCommand(event, this, &TsSpeedButton::HandleCommand))
        return true;
    switch (event->type()) {
    case QEvent::Enter:
        MouseEntered();
        // Enter and Leave go straight to the base class and skip HandleSkinEvent.
        return framework::TGraphicControl::event(event);
    case QEvent::Leave:
        MouseLeft();
        return framework::TGraphicControl::event(event);
    case QEvent::EnabledChange:
        // Only losing enabled cancels a press. Either change stops the fade and rebuilds, because
        // cachedEnabled_ changes the look.
        if (!isEnabled())
            CancelPress();
        StopFade();
        Stale();
        break;
    case QEvent::Hide:
        // Hiding ends any press without a click, and any running fade.
        CancelPress();
        StopFade();
        break;
    case QEvent::Show:
    case QEvent::Resize:
        Stale();
        break;
    default:
        break;
    }
    // All other events, including those handled in the switch above, also reach HandleSkinEvent,
    // and the base class sees them only if it did not consume them.
    const bool consumed = HandleSkinEvent(SkinData, event);
    return consumed || framework::TGraphicControl::event(event);
}

} // namespace skin
