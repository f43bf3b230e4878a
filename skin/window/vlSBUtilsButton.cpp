// The push-button handler: its state, the picture rendered into the record's cache, painting,
// hover through the manager's hot window, focus and enabling.
#include "skin/window/vlSBUtilsButton.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "framework/widgets/StdCtrls.h"
#include "framework/widgets/WindowStyles.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/PixelOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sFocusDots.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/render/sSkinnedText.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"

namespace skin {
namespace {

// ImageIndex gives bsPlainDefault a picture of its own only when the section has at least this
// many states. With fewer states it shows picture bsHot instead.
constexpr int kStatesWithDefaultImage = 4;
// A disabled button is this much of its parent's picture over its own.
constexpr double kDisabledParentShare = 0.4;
// The focus frame lies this far around the caption, and this far inside the button at least.
constexpr int kFocusGrowX = 2;
constexpr int kFocusGrowY = 1;
constexpr int kFocusInset = 3;

} // namespace

// An empty section name falls back to kButtonSection. The section is resolved only when the record
// has none yet (SectionIndex < 0). The button's own opaque-paint attribute is saved in wasOpaque_
// so that Unskin can put it back. Attach runs before update, so the queued repaint arrives once
// the handler is attached.
TvlBtnWnd::TvlBtnWnd(QAbstractButton* button, TsCommonData* record, std::string_view section, QObject* parent)
    : TvlMainWnd(button, record, section.empty() ? kButtonSection : section, TsRecordRole::Control, parent) {
    setObjectName(QStringLiteral("TvlBtnWnd"));
    TsCommonData& data = SkinData();
    if (data.SectionIndex < 0)
        data.ResolveSection();
    // The cache covers every pixel (the corners hold the parent's picture).
    wasOpaque_ = button->testAttribute(Qt::WA_OpaquePaintEvent);
    button->setAttribute(Qt::WA_OpaquePaintEvent, true);
    Attach();
    button->update();
}

// Detach runs only while the window still exists.
TvlBtnWnd::~TvlBtnWnd() {
    if (!Destroyed())
        Detach();
}

// A static_cast, so the window handed to the constructor must be a QAbstractButton.
QAbstractButton* TvlBtnWnd::Button() const { return static_cast<QAbstractButton*>(Window()); }

// A framework control knows its default button by the style bit alone; a plain window's default
// button has a state of its own.
bool TvlBtnWnd::IsFrameworkControl() const { return qobject_cast<framework::TButton*>(Window()) != nullptr; }

// Only a TsSkinManager can name a hot window. Any other manager, or none, makes this false.
bool TvlBtnWnd::IsHotWindow() const {
    const auto* manager = qobject_cast<const TsSkinManager*>(SkinData().Manager());
    return manager != nullptr && Window() != nullptr && manager->HotWindow() == Window();
}

// ---------------------------------------------------------------- state and geometry

int TvlBtnWnd::CurrentState() const {
    // The order of the checks decides ties. A held-down button counts as pushed even when
    // disabled. A disabled button counts as normal even when focused or hovered. Focus, hover or
    // the record's Focused flag wins over being the default button.
    const QAbstractButton* button = Button();
    if (button == nullptr)
        return bsNormal;
    if (button->isDown())
        return bsPushed;
    if (!button->isEnabled())
        return bsNormal;
    if (button->hasFocus() || IsHotWindow() || SkinData().Focused)
        return bsHot;
    // Only a QPushButton can be a default button. Other buttons fall through to bsNormal.
    const auto* push = qobject_cast<const QPushButton*>(button);
    const bool defaultButton = push != nullptr && push->isDefault();
    // Example: a default button that is a framework::TButton shows bsHot (1), while one in a plain
    // window gets bsPlainDefault (3).
    if (IsFrameworkControl())
        return defaultButton ? bsHot : bsNormal;
    return defaultButton ? bsPlainDefault : bsNormal;
}

// The state is clamped to the section's last picture, and the section counts as having at least
// one state even when it reports 0 or is missing. Example: with 3 states, bsPlainDefault gives 1
// (hot). With 2 states, bsPushed gives min(2, 1) = 1. With 1 state, every state gives 0.
int TvlBtnWnd::ImageIndex() const {
    const TsGeneralData* section = SkinData().Section();
    const int states = section ? std::max(1, section->States) : 1;
    const int state = CurrentState();
    if (state == bsPlainDefault && states < kStatesWithDefaultImage)
        return bsHot;
    return std::min(state, states - 1);
}

// With a glyph, the width is the button's width less the glyph's, never below 0; without a glyph
// it is the width plus one. Example: a 75-pixel button with a 16-pixel glyph gives 59; with no
// glyph it gives 76. A caption-less button gives 0.
int TvlBtnWnd::TextWidth() const {
    const QAbstractButton* button = Button();
    if (button == nullptr || button->text().isEmpty())
        return 0;
    const int width = button->width();
    const int glyph = GlyphSize().width();
    return glyph > 0 ? std::max(0, width - glyph) : width + 1;
}

TRect TvlBtnWnd::TextRect() const {
    const QAbstractButton* button = Button();
    if (button == nullptr)
        return {};
    const int width = button->width();
    const int height = button->height();
    QSize measured(0, 0);
    if (!button->text().isEmpty()) {
        // The caption is measured in the skin's text font inside a box of width TextWidth()+2 and
        // height 0, centred and with tabs expanded. Only the size of the bounds is kept.
        const QFontMetrics metrics(SkinTextFont(button->font()));
        const QRect bounds = metrics.boundingRect(QRect(0, 0, TextWidth() + 2, 0),
                                                  QtTextFlags(DT_NOPREFIX | DT_EXPANDTABS | DT_CENTER), button->text());
        measured = bounds.size();
    }
    // The caption box is centred by its measured size. Example: a 75×23 button with a 40×15
    // caption gives dx 17 and dy 4, so the rect is {16, 4, 60, 19}. While pushed it becomes {17,
    // 5, 61, 20}.
    const int dx = (width - measured.width()) / 2;
    const int dy = (height - measured.height()) / 2;
    TRect rect{dx - 1, dy, width - dx + 2, height - dy};
    if (CurrentState() == bsPushed) {
        rect.Left += 1;
        rect.Right += 1;
        rect.Top += 1;
        rect.Bottom += 1;
    }
    return rect;
}

bool TvlBtnWnd::FocusFrameShown() const {
    const QAbstractButton* button = Button();
    const TsGeneralData* section = SkinData().Section();
    const auto* manager = qobject_cast<const TsSkinManager*>(SkinData().Manager());
    // Every condition must hold. The manager's ShowFocusRect option is required only when the
    // record's manager is a TsSkinManager.
    return button != nullptr && section != nullptr && button->isEnabled() &&
           (manager == nullptr || manager->ButtonsOptions.ShowFocusRect) && button->hasFocus() &&
           !button->text().isEmpty() && section->ShowFocus;
}

// ---------------------------------------------------------------- the picture

bool TvlBtnWnd::Render() {
    QAbstractButton* button = Button();
    TsCommonData& record = SkinData();
    // Render returns false without drawing when there is no button, the record is unskinned or the
    // cache is empty. Paint then draws nothing.
    if (button == nullptr || !record.IsSkinned())
        return false;
    // The same backdrop feeds both the section's background and, last of all, the disabled look.
    const TsParentBackdrop parent = ParentBackdrop(record);
    record.EnsureCacheBitmap();
    Bitmap32& cache = *record.CacheBitmap;
    if (cache.Empty())
        return false;
    const int state = CurrentState();
    // The order is fixed: background, glyph, caption and focus frame first. The disabled blend
    // comes last, so it fades everything already drawn.
    PaintSection(record, parent.Backdrop, ImageIndex(), UseBackdrop::Yes, cache, {0, 0}, RectOf(cache));
    PaintGlyph(cache);
    const TRect text = TextRect();
    if (!button->text().isEmpty()) {
        TsTextFormat format = DT_CENTER | DT_EXPANDTABS;
        if (framework::WindowStyleOf(button).ExStyle & framework::WS_EX_RTLREADING)
            format |= DT_RTLREADING;
        // The look picks the Props entry for the text colour: 0 only for bsNormal, which includes
        // every disabled button, and 1 for the hot, pushed and default states.
        const int look = state == bsNormal ? 0 : 1;
        const TsGeneralData& section = *record.Section();
        TsCanvas canvas{cache, button->font(), section.Props[std::size_t(look)].FontColor[FontColorEntry::fcText]};
        WriteSkinnedText(canvas, button->text(), true, look, record, format, text);
    }
    if (FocusFrameShown())
        PaintFocusFrame(cache, text);
    if (!button->isEnabled())
        PaintDisabled(cache, parent.Backdrop);
    // Repaint sets this flag again. Clearing it here marks the cache as matching the button's
    // present state.
    record.BackgroundStale = false;
    return true;
}

// Every second pixel of the frame, one pixel in from each corner, in the section's hot text
// colour.
void TvlBtnWnd::PaintFocusFrame(Bitmap32& cache, const TRect& textRect) const {
    const TsGeneralData& section = *SkinData().Section();
    // The frame grows 2 pixels sideways and 1 pixel up and down around the caption. It is then
    // kept at least 3 pixels inside the top and bottom. Example: caption {16, 4, 60, 19} in a
    // 23-pixel cache gives {14, 3, 62, 20}.
    TRect frame{textRect.Left - kFocusGrowX, textRect.Top - kFocusGrowY, textRect.Right + kFocusGrowX,
                textRect.Bottom + kFocusGrowY};
    frame.Top = std::max(frame.Top, kFocusInset);
    frame.Bottom = std::min(frame.Bottom, cache.Height() - kFocusInset);
    PaintFocusDots(cache, frame, section);
}

// The parent's picture laid over the button with a share of 0.4 (its key pixels left out), or
// the button faded by 0.4 toward the parent's flat colour.
void TvlBtnWnd::PaintDisabled(Bitmap32& cache, const TsBackdrop& backdrop) const {
    // With a usable parent bitmap, the part at the backdrop's offset is blended over the whole
    // cache. Otherwise a transparent-key fill colour is replaced by the colour the parent answers
    // before the fade.
    if (backdrop.UsableBitmap()) {
        const TRect parentArea = RectAt(backdrop.OffsetX, backdrop.OffsetY, cache.Width(), cache.Height());
        BlendKeyed(cache, 0, 0, kKeyPixel, kDisabledParentShare, parentArea, *backdrop.Bitmap);
        return;
    }
    TColor colour = backdrop.FillColor;
    if (colour == kTransparentKey)
        colour = AnsweredColor(ControlAccess().Parent(Window()));
    FadeBitmapToColor(cache, kDisabledParentShare, ResolveSkinColor(colour), kNoKey);
}

// When Render fails, the event is still consumed by HandleMessage but nothing is painted.
// Otherwise the cache and the children are drawn, clipped to the event's region.
void TvlBtnWnd::Paint(QEvent* event) {
    QAbstractButton* button = Button();
    if (!Render())
        return;
    QPainter painter(button);
    PaintCacheWithChildren(*button, SkinData(), painter, static_cast<QPaintEvent*>(event)->region());
}

// The stale mark is set even for a hidden button. Only a visible one is repainted, at once when
// now is true, otherwise queued.
void TvlBtnWnd::Repaint(bool now) {
    SkinData().BackgroundStale = true;
    if (QAbstractButton* button = Button(); button != nullptr && button->isVisible()) {
        if (now)
            button->repaint();
        else
            button->update();
    }
}

// ---------------------------------------------------------------- hover

void TvlBtnWnd::SetHot(bool hot) {
    // The hot window changes only when it differs. A button clears it only while it is itself the
    // hot window, so leaving never takes hotness from another window.
    if (auto* manager = qobject_cast<TsSkinManager*>(SkinData().Manager())) {
        if (hot && manager->HotWindow() != Window())
            manager->SetHotWindow(Window());
        else if (!hot && manager->HotWindow() == Window())
            manager->SetHotWindow(nullptr);
    }
}

// pointerInside_ is set even for a disabled or blocked button. SKC_MOUSE_ENTERED reads it later.
void TvlBtnWnd::PointerEntered() {
    pointerInside_ = true;
    if (Button()->isEnabled() && !ControlAccess().IsBlocked(Window()))
        SetHot(true);
}

void TvlBtnWnd::PointerMoved(QPoint at) {
    // Moves can arrive from outside the button's rect, for instance while the mouse is held. The
    // hot state then follows whether the point lies inside.
    const bool inside = Button()->rect().contains(at);
    pointerInside_ = inside;
    if (!Button()->isEnabled())
        return;
    SetHot(inside && !ControlAccess().IsBlocked(Window()));
}

void TvlBtnWnd::PointerLeft() {
    pointerInside_ = false;
    SetHot(false);
}

// ---------------------------------------------------------------- events

bool TvlBtnWnd::HandleMessage(QEvent* event) {
    // An unskinned record or a missing button goes straight to base handling. A paint is consumed
    // (true). The other handled events return false after the local reaction, so they are not
    // consumed.
    QAbstractButton* button = Button();
    if (button == nullptr || !SkinData().IsSkinned())
        return BaseHandling(event);
    switch (event->type()) {
    case QEvent::Paint:
        Paint(event);
        return true;
    case QEvent::Enter: PointerEntered(); break;
    case QEvent::Leave: PointerLeft(); break;
    case QEvent::MouseMove: PointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // CurrentState reads this flag, so the repaint that follows shows the focused look.
        SkinData().Focused = event->type() == QEvent::FocusIn;
        Repaint(false);
        break;
    case QEvent::EnabledChange:
        // Disabling drops the hover flag, the glow and the hot window together, so a disabled
        // button never stays lit.
        if (!button->isEnabled()) {
            SkinData().MouseOver = false;
            SkinData().HideGlow();
            SetHot(false);
        }
        Repaint(false);
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::FontChange: Repaint(false); break;
    default: return BaseHandling(event);
    }
    return false;
}

bool TvlBtnWnd::AnswerSkinCommand(framework::SkinCommandEvent& command, QObject* asker) {
    TsCommonData& record = SkinData();
    switch (command.Command()) {
    case SKC_MOUSE_ENTERED:
        // The hover look is shown only if this button is still the manager's hot window and the
        // pointer is still inside. It repaints at once, then shows the glow.
        if (!record.MouseOver && IsHotWindow() && pointerInside_) {
            record.MouseOver = true;
            record.UpdateLock = false;
            Repaint(true);
            ShowGlow(record);
        }
        return true;
    case SKC_MOUSE_LEFT:
        // The glow is hidden before the immediate repaint. Both commands are answered (true)
        // whether or not anything changed.
        if (record.MouseOver) {
            record.HideGlow();
            record.MouseOver = false;
            record.UpdateLock = false;
            Repaint(true);
        }
        return true;
    default: return TvlMainWnd::AnswerSkinCommand(command, asker);
    }
}

void TvlBtnWnd::SkinLoaded() { Repaint(false); }

void TvlBtnWnd::SkinRefreshed() { Repaint(false); }

// The button gets back the opaque-paint attribute it had before the constructor set it.
void TvlBtnWnd::Unskin() {
    TsCommonData& record = SkinData();
    record.HideGlow();
    record.MouseOver = false;
    SetHot(false);
    if (QAbstractButton* button = Button()) {
        button->setAttribute(Qt::WA_OpaquePaintEvent, wasOpaque_);
        button->update();
    }
}

} // namespace skin
