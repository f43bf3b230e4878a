// The skinned push button: its visual state, the cache rebuild, painting, the commands and
// notifications it answers, and the fades of its state changes.
#include "skin/controls/sButton.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/PixelOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sBackgrounds.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sFocusDots.h"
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

// Set only around the synchronous repaint in mouseReleaseEvent. VisualState and PaintPressedNow
// read it, so that one repaint shows the pressed look wherever the pointer is.
bool gPaintPressedNow = false;

// The active-default image is index 3 (bvActiveDefault), so a section needs at least 4 states to
// hold it. With fewer, RenderState paints bvHot instead.
constexpr int kStatesWithDefaultImage = 4;
// A release that cuts a press fade short shows the pressed look this long first.
constexpr unsigned long kPressedLookMs = 30;
// The split separator starts this many pixels below the top and stops the same distance above the
// bottom.
constexpr int kSplitLineInset = 4;
// The separator's x is the cache width minus this, which puts it just left of the arrow's part.
constexpr int kSplitLineFromRight = 15;
// In pixel sizes, 2 * 96 / 72 = 192 / 72, which integer division truncates to 2 pixels.
constexpr int kCommandLinkExtraPoints = 2;
// The vertical gap between the caption rectangle's bottom and the top of the command-link hint.
constexpr int kCommandLinkHintGap = 6;

// TRect holds edges and QRect holds an origin and a size. The size comes from WidthOf and
// HeightOf, so the region arithmetic gets the same extent.
QRect QtRect(const TRect& rect) { return QRect(rect.Left, rect.Top, WidthOf(rect), HeightOf(rect)); }

// Used both by CaptionExtent and by PaintContent, so the measured caption and the painted caption
// use the same bold, larger font.
QFont CommandLinkFont(QFont font) {
    font.setBold(true);
    // Qt reports a point size of -1 for a font set in pixels; such a font grows by the pixel
    // equivalent instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + kCommandLinkExtraPoints);
    else
        font.setPixelSize(font.pixelSize() + kCommandLinkExtraPoints * 96 / 72);
    return font;
}

// DT_CALCRECT: the extent of text wrapped (or not) to the width of rect.
QSize MeasureText(const QFont& font, const QString& text, TsTextFormat format, int width) {
    // An empty caption measures 0×0, so the caption rectangle gets no extent.
    if (text.isEmpty())
        return {0, 0};
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(text);
    // A line that fits needs no wrapping: its extent is its advance.
    if (!(format & DT_WORDBREAK) || (advance <= width && !text.contains(QLatin1Char('\n'))))
        return {advance, metrics.height()};
    // The width is kept at 1 or more so a zero or negative layout width still gives a wrapping
    // box. The zero height lets the text decide its own height.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 0), QtTextFlags(format), text);
    return bounds.size();
}

} // namespace

bool PaintPressedNow() { return gPaintPressedNow; }

// TsRecordCache::With gives the record a cache bitmap, which PrepareCache fills and paintEvent
// copies.
TsButton::TsButton(QWidget* parent) : framework::TButton(parent), SkinData(this, TsRecordCache::With) {
    SkinData.ControlKind = kKindButton;
    // The cache covers every pixel, corners included (they hold the parent's image).
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Called after ControlKind is set, so the loaded properties see the button's kind.
    SkinData.AfterPropertiesLoaded();
    // Whether a default button looks so depends on where its form's focus is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        // Only focus changes that touch this button's window can change IsActiveDefault, so only
        // those repaint a default button.
        if (isDefault() && ((before && before->window() == window()) || (now && now->window() == window())))
            Repaint();
    });
}

TsButton::~TsButton() {
    MarkDestroying(this);
    StopFade();
}

// ---------------------------------------------------------------- properties

void TsButton::Repaint() {
    // update() only schedules a paint. The stale flag is what makes that paint rebuild the cache
    // through PrepareCache.
    SkinData.BackgroundStale = true;
    update();
}

void TsButton::SetShowFocus(bool show) {
    // AssignChanged stores the value and reports whether it differed. This setter and the others
    // like it repaint only on a real change.
    if (AssignChanged(showFocus_, show))
        Repaint();
}

void TsButton::SetDisabledKind(int kind) {
    if (AssignChanged(disabledKind_, kind))
        Repaint();
}

void TsButton::SetDown(bool down) {
    if (AssignChanged(down_, down)) {
        // A down button paints pressed, and the window region is rebuilt only while regionStale_
        // is set, so the region is marked stale too.
        regionStale_ = true;
        Repaint();
    }
}

void TsButton::SetContentMargin(int margin) {
    if (AssignChanged(contentMargin_, margin))
        Repaint();
}

void TsButton::SetStyle(TsButtonStyle style) {
    if (AssignChanged(style_, style))
        Repaint();
}

void TsButton::SetCommandLinkHint(const QString& hint) {
    if (AssignChanged(commandLinkHint_, hint))
        Repaint();
}

void TsButton::SetImages(framework::TCustomImageList* images) {
    // Reassigning the same list returns early; otherwise the connection below would be made twice.
    if (images == images_)
        return;
    // Dropped so that the old list's Changed signal no longer repaints this button.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = images;
    if (images_)
        connect(images_, &framework::TCustomImageList::Changed, this, &TsButton::ImagesChanged);
    Repaint();
}

void TsButton::ImagesChanged() { Repaint(); }

int TsButton::ImageIndexOf(TsGlyphRole role) const { return imageIndexes_[int(role)]; }

void TsButton::SetImageIndexOf(TsGlyphRole role, int index) {
    // Without an image list no glyph is drawn, so an index change repaints only when a list is
    // set.
    if (index == imageIndexes_[int(role)])
        return;
    imageIndexes_[int(role)] = index;
    if (images_)
        Repaint();
}

void TsButton::SetImageAlignment(TsImageAlignment alignment) {
    if (alignment == imageAlignment_)
        return;
    imageAlignment_ = alignment;
    if (images_)
        Repaint();
}

void TsButton::SetImageMargins(const TsImageMargins& margins) {
    if (AssignChanged(imageMargins_, margins))
        Repaint();
}

void TsButton::SetReflected(bool reflected) {
    if (AssignChanged(reflected_, reflected))
        Repaint();
}

void TsButton::SetWordWrap(bool wrap) {
    if (AssignChanged(wordWrap_, wrap))
        Repaint();
}

// ---------------------------------------------------------------- state

bool TsButton::IsActiveDefault() const {
    if (!isDefault())
        return false;
    const QWidget* focused = window()->focusWidget();
    // qobject_cast yields null both for no focus widget and for a focused non-push-button. The
    // button is therefore active default when focus is on itself, on nothing, or on a widget that
    // is not a push button.
    return focused == this || qobject_cast<const QPushButton*>(focused) == nullptr;
}

int TsButton::VisualState() const {
    // Uses Qt's isDown() unless pushedOverride_ is set, as it is around a press or release fade.
    // The global flag forces pushed.
    const bool pushed = pushedOverride_.value_or(isDown()) || gPaintPressedNow;
    // Dragged off with the left button held, a pushed button no longer looks pressed.
    const bool leftHeld = (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
    // Examples: pushed with the pointer over it gives pressed; pushed, pointer off and left button
    // still held gives not pressed; pushed with no left button held (a Space press) gives pressed.
    // down_ and a dropped menu always give pressed.
    if ((pushed && (SkinData.MouseOver || !leftHeld)) || down_ || menuDropped_)
        return bvPressed;
    // Hot is tested before active default, so a hovered default button paints hot.
    if (SkinData.IsActive())
        return bvHot;
    if (IsActiveDefault())
        return bvActiveDefault;
    return bvNormal;
}

int TsButton::RenderState() const {
    const int visual = VisualState();
    const TsGeneralData* section = SkinData.Section();
    // With no section, states counts as 1, so the clamp below gives state 0.
    const int states = section ? section->States : 1;
    // Example: a 3-state section with visual 3 gives 1 (hot); a 4-state section keeps 3. Otherwise
    // the result is clamped: visual 2 with 2 states gives 1, and with 1 state gives 0.
    if (visual == bvActiveDefault && states < kStatesWithDefaultImage)
        return bvHot;
    return std::max(0, std::min(visual, states - 1));
}

bool TsButton::HasGlyph() const {
    // Only the Normal index decides whether a glyph exists; GlyphIndex falls back to Normal for
    // any other role left unset.
    return images_ && ImageIndexOf(TsGlyphRole::Normal) >= 0 && ImageIndexOf(TsGlyphRole::Normal) < images_->Count();
}

TsButtonLayoutInput TsButton::LayoutInput() const {
    TsButtonLayoutInput in;
    in.Width = width();
    in.Height = height();
    in.Style = style_;
    in.ContentMargin = contentMargin_;
    in.ImageMargins = imageMargins_;
    in.ImageAlignment = imageAlignment_;
    in.HasGlyph = HasGlyph();
    if (images_)
        in.ListSize = QSize(images_->Width(), images_->Height());
    in.Pressed = VisualState() == bvPressed;
    return in;
}

QSize TsButton::CaptionExtent() const {
    // An empty caption skips the layout and measures zero.
    if (text().isEmpty())
        return {0, 0};
    const TsButtonLayoutInput in = LayoutInput();
    const TRect measure = CaptionMeasureRect(in);
    // Without word wrap the format is single-line, so MeasureText returns the plain advance.
    const TsTextFormat format = DT_EXPANDTABS | DT_CENTER | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE);
    const QFont measured = style_ == bsCommandLink ? CommandLinkFont(font()) : font();
    return MeasureText(measured, text(), format, WidthOf(measure));
}

TRect TsButton::CaptionRect() const { return skin::CaptionRect(LayoutInput(), CaptionExtent()); }

// The focus frame is placed from the caption rectangle, the focus margin and the button height.
TRect TsButton::FocusRect() const { return FocusFrameRect(CaptionRect(), focusMargin_, height()); }

bool TsButton::FocusFrameShown() const {
    const auto* manager = qobject_cast<const TsSkinManager*>(SkinData.Manager());
    // Without a skin manager the focus rectangle defaults to shown. A button with no caption never
    // shows one.
    return hasFocus() && isEnabled() && (manager == nullptr || manager->ButtonsOptions.ShowFocusRect) &&
           !text().isEmpty() && showFocus_ && Skinned();
}

TsButton::TsLookKey TsButton::CurrentLook() const {
    // paintEvent compares this key with cachedLook_. A change in render state, focus frame,
    // enabled state or caption rebuilds the cache; other property changes rely on Repaint's stale
    // flag.
    return {RenderState(), FocusFrameShown(), isEnabled(), text()};
}

int TsButton::GlyphIndex() const {
    int index;
    const int visual = VisualState();
    // The order of the tests matters: disabled beats pressed, and focus beats hot. Active default
    // also uses the Selected image.
    if (!isEnabled())
        index = ImageIndexOf(TsGlyphRole::Disabled);
    else if (visual == bvPressed)
        index = ImageIndexOf(TsGlyphRole::Pressed);
    else if (hasFocus())
        index = ImageIndexOf(TsGlyphRole::Selected);
    else if (visual == bvHot)
        index = ImageIndexOf(TsGlyphRole::Hot);
    else if (visual == bvActiveDefault)
        index = ImageIndexOf(TsGlyphRole::Selected);
    else
        index = ImageIndexOf(TsGlyphRole::Normal);
    // A role left at -1, or past the list's end, falls back to the Normal image.
    return index >= 0 && images_ && index < images_->Count() ? index : ImageIndexOf(TsGlyphRole::Normal);
}

// ---------------------------------------------------------------- the cache

bool TsButton::PrepareCache() {
    // An unskinned button keeps no cache; paintEvent paints it the framework's way.
    if (!Skinned())
        return false;
    const TsParentBackdrop parent = ParentBackdrop(SkinData);
    // When the parent's image is not ready, UpdateLock is set and false is returned;
    // SKC_CLEAR_BG_CHANGED answers 1 in that case.
    if (parent.Info.Kind == TsBgKind::NotReady) {
        SkinData.UpdateLock = true;
        return false;
    }
    SkinData.EnsureCacheBitmap();
    Bitmap32& cache = *SkinData.CacheBitmap;
    // A zero-size cache has nothing to paint and leaves the old look key in place.
    if (cache.Empty())
        return false;
    const int state = RenderState();
    const TsSkinModel& model = *SkinData.Model();
    const TsMaskData* border = SkinData.BorderMask();
    const bool fading = fader_ && fader_->isActive();
    // The mask is skipped in the normal state when its FillFlags carry kFillHiddenInNormal.
    const bool maskShown = border && !(state == 0 && (border->FillFlags & kFillHiddenInNormal));
    // The region is rebuilt only while stale and with no animation or fade running. Every other
    // paint takes the plain PaintSection path and leaves the current region as it is.
    if (border && border->CornerKind == 2 && regionStale_ && !AnimationInProgress() && !fading) {
        // The mask's corners are painted and their key pixels cut out of the window region.
        TsSectionPaint paint;
        paint.SectionIndex = SkinData.SectionIndex;
        paint.SectionName = SkinData.SkinSection();
        paint.TextureIndex = SkinData.TextureIndex;
        paint.HotTextureIndex = SkinData.HotTextureIndex;
        paint.State = std::min(state, SkinData.Section()->States - 1);
        paint.Backdrop = parent.Backdrop;
        PaintSectionBackground(model, cache, RectOf(cache), paint);
        // The region starts as the whole cache; each run of cut key pixels is subtracted from it.
        QRegion region(0, 0, cache.Width(), cache.Height());
        if (maskShown) {
            std::vector<TRect> removed;
            PaintSkinMaskRegion(cache, removed, state, *border, MaskPicture(model, *border));
            for (const TRect& run : removed)
                region -= QtRect(run);
        }
        // Kept for the next paint, whose ApplyRegion sets it only after the new cache has been
        // drawn.
        pendingRegion_ = region;
        if (SkinData.HUEOffset() != 0)
            ShiftHueOfBitmap(cache, SkinData.HUEOffset(), kKeyPixel);
        if (SkinData.Saturation() != 0)
            ShiftSaturationOfBitmap(cache, SkinData.Saturation(), kKeyPixel);
    } else {
        PaintSection(SkinData, parent.Backdrop, state, UseBackdrop::Yes, cache, {0, 0}, RectOf(cache));
    }
    // The content is drawn over the background on both paths.
    PaintContent(cache);
    if (!isEnabled()) {
        int flags = 0;
        // The flags combine: a DisabledKind of 3 both blends with the parent and desaturates. The
        // default is blend only.
        if (disabledKind_ & dkBlended)
            flags |= dlBlendWithParent;
        if (disabledKind_ & dkGrayed)
            flags |= dlDesaturate;
        PaintDisabledLook(cache, flags, this, {0, 0}, parent.Backdrop);
    }
    SkinData.BackgroundStale = false;
    // Recording the look key lets paintEvent tell whether this cache still matches the button.
    cachedLook_ = CurrentLook();
    return true;
}

void TsButton::PaintContent(Bitmap32& cache) {
    const TsGeneralData& section = *SkinData.Section();
    const int visual = VisualState();
    if (HasGlyph()) {
        const TRect glyph = GlyphRect(LayoutInput());
        QImage view = ImageView(cache);
        QPainter painter(&view);
        // The glyph is drawn into the cache bitmap through a QImage view of it, at the layout's
        // glyph position.
        images_->Draw(painter, glyph.Left, glyph.Top, GlyphIndex(), true);
    }
    const TRect caption = CaptionRect();
    TsTextFormat format;
    QFont captionFont = font();
    // A command link wraps at the left in the larger bold font. Any other style centres both ways
    // and wraps only with WordWrap.
    if (style_ == bsCommandLink) {
        format = DT_WORDBREAK | DT_EXPANDTABS;
        captionFont = CommandLinkFont(captionFont);
    } else {
        format = DT_CENTER | DT_VCENTER | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0);
    }
    if (layoutDirection() == Qt::RightToLeft)
        format |= DT_RTLREADING;
    // Props entry 0 serves the normal look and entry 1 every other visual state, for both the
    // colour and WriteSkinnedText.
    const int look = visual != bvNormal ? 1 : 0;
    TsCanvas canvas{cache, captionFont, section.Props[std::size_t(look)].FontColor[FontColorEntry::fcText]};
    // A skinned button writes its caption in the enabled look; the disabled look comes after.
    WriteSkinnedText(canvas, text(), true, look, SkinData, format, caption);
    // The hint runs from the caption's bottom plus the gap down to the content margin above the
    // button's bottom, in the plain font and the caption's colour.
    if (style_ == bsCommandLink && !commandLinkHint_.isEmpty()) {
        TsCanvas hintCanvas{cache, font(), canvas.FontColor};
        WriteSkinnedText(hintCanvas, commandLinkHint_, true, look, SkinData, format,
                         {caption.Left, caption.Bottom + kCommandLinkHintGap, caption.Right,
                          height() - contentMargin_});
    }
    if (FocusFrameShown())
        PaintFocusFrame(cache, FocusRect());
    if (style_ == bsSplitButton) {
        // The colour is chosen by RenderState rather than VisualState. A default button in a
        // 3-state section renders hot, so it takes entry 1.
        const TColor colour = ResolveSkinColor(
            section.Props[std::size_t(RenderState() == 0 ? 0 : 1)].FontColor[FontColorEntry::fcText]);
        // The separator is one pixel wide at width − 15 and spans from 4 to height − 4. The arrow
        // fills the rightmost kSplitPartWidth pixels, the same strip InSplitPart tests.
        const int x = cache.Width() - kSplitLineFromRight;
        FillSolid(cache, {x, kSplitLineInset, x + 1, cache.Height() - kSplitLineInset}, colour);
        DrawArrowGlyph(cache, colour, {cache.Width() - kSplitPartWidth, 0, cache.Width(), cache.Height()},
                       int(ArrowDirection::Down));
    }
}

void TsButton::PaintFocusFrame(Bitmap32& cache, const TRect& frame) const {
    PaintFocusDots(cache, frame, *SkinData.Section());
}

// ---------------------------------------------------------------- painting

void TsButton::paintEvent(QPaintEvent* event) {
    if (!Skinned()) {
        framework::TButton::paintEvent(event);
        return;
    }
    // While painting is held, nothing is drawn and the widget keeps its last pixels.
    if (ScreenPaintingHeld())
        return;
    QPainter painter(this);
    if (fader_ && fader_->isActive()) {
        // The fade shows its own frames; a paint between them shows the last one again.
        const Bitmap32& frame = fader_->ShownFrame().Empty() ? fader_->StartImage : fader_->ShownFrame();
        DrawOpaque(painter, {0, 0}, frame, RectOf(frame));
        return;
    }
    // During an update the cache is not rebuilt; whatever it holds is drawn.
    if (!SkinData.IsUpdating()) {
        UpdateHalfVisible(SkinData, *this, TsHalfVisibleRule::OutsideParent);
        const Bitmap32& cache = *SkinData.CacheBitmap;
        // A resize shows up here as a size mismatch, so the cache is rebuilt at the new size.
        if (SkinData.BackgroundStale || cachedLook_ != CurrentLook() || cache.Width() != width() ||
            cache.Height() != height())
            PrepareCache();
    }
    const Bitmap32& cache = *SkinData.CacheBitmap;
    DrawOpaque(painter, {0, 0}, cache, RectOf(cache));
    ApplyRegion();
}

void TsButton::ApplyRegion() {
    if (!pendingRegion_)
        return;
    // Moved out and cleared so the region is applied once. regionStale_ is cleared only here, so
    // PrepareCache keeps rebuilding the region until one reaches the widget.
    const QRegion region = std::move(*pendingRegion_);
    pendingRegion_.reset();
    regionStale_ = false;
    // setMask runs only when the region differs from the current mask.
    if (mask() != region)
        setMask(region);
}

// ---------------------------------------------------------------- fades

void TsButton::StopFade() { StopButtonFade(fader_); }

void TsButton::Fade(bool fast, TsAnimatEvent animatEvent) {
    const auto* manager = qobject_cast<const TsSkinManager*>(SkinData.Manager());
    // AnimationEventWanted combines the button's event mask, this event and the manager's
    // settings. Press and release ask for the fast fade.
    FadeButton(*this, fader_, fast, AnimationEventWanted(animatEvents_, animatEvent, manager));
}

bool TsButton::ShowFadeFrame(const Bitmap32&) {
    // A region built for a look the fade passes over is not applied.
    pendingRegion_.reset();
    return false; // the fade paints its frames over the button
}

void TsButton::MouseEntered() {
    // A repeated enter while MouseOver is already set, a disabled button and a blocked control are
    // all ignored.
    if (!isEnabled() || SkinData.MouseOver || ControlAccess().IsBlocked(this))
        return;
    if (OnMouseEnter)
        OnMouseEnter(this);
    SkinData.MouseOver = true;
    if (!Skinned()) {
        update();
        return;
    }
    SkinData.BackgroundStale = false;
    Fade(false, aeMouseEnter);
}

void TsButton::MouseLeft() {
    // Unlike MouseEntered, a leave is not guarded by MouseOver, so each leave on an enabled button
    // clears it and fades.
    if (!isEnabled())
        return;
    if (OnMouseLeave)
        OnMouseLeave(this);
    SkinData.MouseOver = false;
    if (!Skinned()) {
        update();
        return;
    }
    SkinData.BackgroundStale = false;
    Fade(false, aeMouseLeave);
}

bool TsButton::InSplitPart(const QPoint& point) const {
    return style_ == bsSplitButton && point.x() >= width() - kSplitPartWidth && rect().contains(point);
}

void TsButton::DropMenu() {
    // menuDropped_ makes VisualState report pressed, and repaint() shows that before exec runs the
    // menu's loop. The flag is cleared once exec returns.
    menuDropped_ = true;
    Repaint();
    repaint();
    dropDownMenu_->exec(mapToGlobal(QPoint(0, height())));
    menuDropped_ = false;
    Repaint();
}

void TsButton::mousePressEvent(QMouseEvent* event) {
    if (!Skinned() || !isEnabled()) {
        framework::TButton::mousePressEvent(event);
        return;
    }
    // Each skinned press clears UpdateLock before anything else.
    SkinData.UpdateLock = false;
    const bool left = event->button() == Qt::LeftButton;
    if (left && dropDownMenu_ && InSplitPart(event->position().toPoint())) {
        // Returning here also leaves pressStarted_ unset, so the following release goes straight
        // to the framework.
        DropMenu(); // the press goes no further: no click
        return;
    }
    pressStarted_ = true;
    // A button held down by SetDown already paints pressed, so it gets no press fade.
    if (left && !down_) {
        regionStale_ = true;
        SkinData.UpdateLock = SkinData.IsUpdating();
        SkinData.BackgroundStale = false;
        // Only a press inside the button's hit area starts the press fade.
        if (hitButton(event->position().toPoint())) {
            // The new look is the pressed one, which Qt reports only after its own handling.
            pushedOverride_ = true;
            Fade(true, aeMouseDown);
            // The override lasts only for the fade's start; afterwards Qt's isDown() decides
            // again.
            pushedOverride_.reset();
        }
    }
    framework::TButton::mousePressEvent(event);
}

void TsButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!Skinned() || !isEnabled() || !pressStarted_) {
        framework::TButton::mouseReleaseEvent(event);
        return;
    }
    pressStarted_ = false;
    if (event->button() == Qt::LeftButton) {
        // The fade counts as unfinished while Step has not passed Count.
        if (fader_ && fader_->isActive() && fader_->Steps.Step <= fader_->Steps.Count) {
            // Released before the press fade ended: the pressed look is shown for a moment.
            fader_->stop();
            SkinData.BackgroundStale = true;
            // The flag is set only for the synchronous repaint. The stale background makes that
            // paint rebuild the cache in the pressed look, and the 30 ms sleep then blocks the GUI
            // thread with that look shown.
            gPaintPressedNow = true;
            repaint();
            gPaintPressedNow = false;
            QThread::msleep(kPressedLookMs);
        }
        SkinData.UpdateLock = false;
        regionStale_ = true;
        SkinData.BackgroundStale = false;
        // Qt clears isDown() only in the base handler below, so the release look is prepared as
        // unpushed here.
        pushedOverride_ = false;
        Fade(true, aeMouseUp);
        pushedOverride_.reset();
    }
    framework::TButton::mouseReleaseEvent(event);
}

void TsButton::keyReleaseEvent(QKeyEvent* event) {
    framework::TButton::keyReleaseEvent(event);
    // The base handler runs first; a Space release then rebuilds the region and repaints for the
    // unpushed look.
    if (event->key() == Qt::Key_Space && Skinned()) {
        regionStale_ = true;
        Repaint();
    }
}

// ---------------------------------------------------------------- commands and notifications

bool TsButton::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // Only commands whose lParam marks this button's own skin manager reset the fade and the
    // region.
    if (SkinData.FromOwnManager(lParam) &&
        (command == SKC_SKIN_LOADED || command == SKC_SKIN_REFRESH || command == SKC_SKIN_REMOVED)) {
        // A new skin, new colours, or none: the fade and the window region were the old look's.
        StopFade();
        // A loaded skin keeps the current mask until the next cache builds a new region; a refresh
        // or a removal drops the mask at once.
        if (command != SKC_SKIN_LOADED)
            clearMask();
        regionStale_ = true;
    }
    // The announcement handler gets the command next; whatever it answers skips the switch.
    if (AnswerAnnouncement(SkinData, *this, command, argument, lParam, result))
        return true;
    switch (command) {
    case SKC_STOP_FADING:
        // The manager ends every fade before it tells of a new skin or new colours.
        StopFade();
        return true;
    case SKC_CLEAR_BG_CHANGED:
        // The result is 0 when the cache was rebuilt and 1 when it was not (unskinned, parent
        // image not ready, or empty cache).
        result = PrepareCache() ? 0 : 1;
        return true;
    case SKC_PARENT_UPDATED:
        // Handled only while updating: a repaint follows when RefreshUpdateLock(true) returns
        // false. Otherwise the command is left to others.
        if (SkinData.IsUpdating()) {
            if (!SkinData.RefreshUpdateLock(true))
                Repaint();
            return true;
        }
        return false;
    case SKC_SET_TRANSPARENT_LOCK:
        // Returns false even after rebuilding, so the command goes on to other handlers.
        if (SkinData.FollowParent)
            PrepareCache();
        return false;
    default:
        return false;
    }
}

bool TsButton::event(QEvent* event) {
    // Skin commands are handled first; an answered one is not processed further.
    if (framework::AnswerSkinCommand(event, this, &TsButton::HandleCommand))
        return true;
    switch (event->type()) {
    case QEvent::Enter:
        MouseEntered();
        break;
    case QEvent::Leave:
        MouseLeft();
        break;
    case QEvent::FocusIn:
        // Gaining focus during a fade advances it by one tick.
        if (Skinned() && fader_ && fader_->isActive())
            fader_->Tick();
        break;
    case QEvent::FocusOut:
        StopFade();
        regionStale_ = true;
        SkinData.BackgroundStale = true;
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            StopFade();
        SkinData.UpdateLock = false;
        SkinData.BackgroundStale = true;
        break;
    case QEvent::Show:
    case QEvent::FontChange:
        SkinData.UpdateLock = false;
        SkinData.BackgroundStale = true;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        regionStale_ = true;
        SkinData.BackgroundStale = true;
        break;
    default:
        break;
    }
    // HandleSkinEvent sees every event after the switch above. On focus out, Focused is cleared
    // and the glow updated only after it has run.
    const bool consumed = HandleSkinEvent(SkinData, event);
    if (event->type() == QEvent::FocusOut) {
        SkinData.Focused = false;
        ShowGlow(SkinData);
    }
    // The framework's handling runs unless the skin handler consumed the event.
    return consumed || framework::TButton::event(event);
}

} // namespace skin
