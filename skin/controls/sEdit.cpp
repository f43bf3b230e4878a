// The edit's cold picture, its hot frame band, its skin commands and events.
#include "skin/controls/sEdit.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sImageView.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/render/sSkinnedText.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {

namespace {

// The platform edit's client edge.
constexpr int kClientEdge = 2;
// The platform's margins around the text's line inside the edit's contents.
constexpr int kTextHorizontalMargin = 2;
// Used only when the text is aligned to the top or bottom; a centred line takes no vertical
// margin.
constexpr int kTextVerticalMargin = 1;

} // namespace

// SkinData is declared before BoundLabel, so it is built first and the label can take its address
// safely.
TsEdit::TsEdit(QWidget* parent)
    : framework::TEdit(parent), SkinData(this, TsRecordCache::With), BoundLabel(this, &SkinData) {
    // The kind is assigned before AfterPropertiesLoaded runs, so that call already sees the edit's
    // kind.
    SkinData.ControlKind = kKindEdit;
    SkinData.AfterPropertiesLoaded();
    // Adjusting the font here means the first paint, skinned or not, already uses the hinting the
    // cache and the platform share.
    KeepTextFont();
    // A repaint is enough after a text change: while cold, paintEvent sees cachedText_ differ from
    // displayText() and rebuilds the cache.
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
}

// The widget is marked as destroying before the base destructors run, so code asking about it
// during teardown can tell.
TsEdit::~TsEdit() { MarkDestroying(this); }

// Setting the kind it already has rebuilds nothing; only a real change marks the cache stale.
void TsEdit::SetDisabledKind(int kind) {
    if (AssignChanged(disabledKind_, kind))
        Stale();
}

// The next paintEvent sees BackgroundStale and rebuilds the cache through PrepareCache before
// drawing.
void TsEdit::Stale() {
    SkinData.BackgroundStale = true;
    update();
}

// setFont sends a FontChange event, which calls this again; the check below makes that second call
// return at once, so the loop stops after one round.
void TsEdit::KeepTextFont() {
    QFont text = font();
    // OR-ing keeps every strategy bit the font already had and only adds NoSubpixelAntialias.
    const auto strategy = QFont::StyleStrategy(text.styleStrategy() | QFont::NoSubpixelAntialias);
    if (text.hintingPreference() == QFont::PreferFullHinting && text.styleStrategy() == strategy)
        return;
    text.setHintingPreference(QFont::PreferFullHinting);
    text.setStyleStrategy(strategy);
    setFont(text);
}

// A frameless edit has a band of width 0, so in the hot look the skin draws no frame around the
// platform's view.
int TsEdit::FrameWidth() const { return hasFrame() ? kClientEdge : 0; }

QRect TsEdit::TextLineRect() const {
    // The platform edit's own arithmetic: its contents rect less the text margins, the line
    // vertically placed by the alignment, two pixels in from the left.
    QStyleOptionFrame panel;
    // The rectangle comes from the current style with the edit's own text margins taken off, as
    // the platform computes it.
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    // With empty text the bounding box is empty, so the line height falls back to the font's
    // height.
    const int lineHeight = std::max(metrics.boundingRect(text()).height(), metrics.height());
    int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    if (vertical == Qt::AlignTop)
        top = contents.y() + kTextVerticalMargin;
    else if (vertical == Qt::AlignBottom)
        top = contents.y() + contents.height() - lineHeight - kTextVerticalMargin;
    // For contents at x 2 and 100 wide the line starts at x 4 and is 96 wide.
    return {contents.x() + kTextHorizontalMargin, top, contents.width() - 2 * kTextHorizontalMargin, lineHeight};
}

// ---------------------------------------------------------------- the cache

bool TsEdit::PrepareCache() {
    // An unskinned edit keeps no cache, and the caller paints nothing from it.
    if (!Skinned())
        return false;
    // Without the parent's backdrop nothing is rebuilt and BackgroundStale stays set, so a later
    // paint tries again.
    const std::optional<TsParentBackdrop> parent = StartCacheRebuild(SkinData);
    if (!parent)
        return false;
    Bitmap32& cache = *SkinData.CacheBitmap;
    // One state is used for the section, the text and cachedState_, so paintEvent can tell when
    // the cached look no longer matches.
    const int state = SkinData.PaintState();
    // A framed edit paints the whole section over the backdrop; a frameless one only the section's
    // background.
    if (hasFrame())
        PaintSection(SkinData, parent->Backdrop, state, UseBackdrop::Yes, cache, {0, 0}, RectOf(cache));
    else
        PaintSectionBackground(SkinData, parent->Backdrop, state, cache, {0, 0}, RectOf(cache));
    // The text and a derived edit's overlay go in before the disabled look, so both are dimmed
    // with the rest.
    PaintText(cache, state);
    PaintOverText(cache);
    // Each kind bit maps to one look flag: dkBlended to blending with the parent, dkGrayed to
    // desaturation; with neither bit the flags are 0.
    if (!isEnabled())
        PaintDisabledLook(cache, (disabledKind_ & dkBlended ? dlBlendWithParent : 0) |
                                     (disabledKind_ & dkGrayed ? dlDesaturate : 0),
                          this, {0, 0}, parent->Backdrop);
    // Recording the state and text last lets paintEvent compare against exactly what the cache now
    // shows.
    SkinData.BackgroundStale = false;
    cachedState_ = state;
    cachedText_ = displayText();
    return true;
}

void TsEdit::PaintText(Bitmap32& cache, int state) {
    const QString shown = displayText();
    // An empty edit keeps just the section in its cache.
    if (shown.isEmpty())
        return;
    const QRect line = TextLineRect();
    TsTextFormat format = DT_SINGLELINE | DT_NOPREFIX;
    // visualAlignment mirrors leading and trailing under right-to-left, so a leading edit there is
    // written to the right.
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        format |= DT_RIGHT;
    else if (horizontal & Qt::AlignHCenter)
        format |= DT_CENTER;
    if (layoutDirection() == Qt::RightToLeft)
        format |= DT_RTLREADING;
    const TsGeneralData& section = *SkinData.Section();
    // Every state from 1 up takes its text colour from the second entry of Props; state 0 takes
    // the first.
    TsCanvas canvas{cache, font(), section.Props[std::size_t(std::min(state, 1))].FontColor[FontColorEntry::fcText]};
    // The text goes in the same rectangle the platform writes to, so its ink does not move between
    // the cold and hot looks.
    WriteSkinnedText(canvas, shown, true, state, SkinData, format,
                     RectAt(line.x(), line.y(), line.width(), line.height()));
}

// ---------------------------------------------------------------- painting

void TsEdit::paintEvent(QPaintEvent* event) {
    // Unskinned, the framework's own paint is all there is.
    if (!Skinned()) {
        framework::TEdit::paintEvent(event);
        return;
    }
    if (ScreenPaintingHeld())
        return;
    const bool hot = Hot();
    // The platform's paint comes first so the frame band drawn below ends on top of its edges.
    if (hot)
        framework::TEdit::paintEvent(event); // the typing view, inside the skin's frame band
    else
        UpdateHalfVisible(SkinData, *this, TsHalfVisibleRule::OutsideParent);
    const bool locked = SkinData.RefreshUpdateLock(false);
    const Bitmap32* cache = SkinData.CacheBitmap.get();
    // The text only counts while cold: while hot the cache shows just the frame, so typing
    // triggers no rebuild.
    const bool stale = SkinData.BackgroundStale || cachedState_ != SkinData.PaintState() || cache == nullptr ||
                       cache->Width() != width() || cache->Height() != height() ||
                       (!hot && cachedText_ != displayText());
    // A stale cache that is locked or cannot be rebuilt is not drawn at all for this event.
    if (stale && (locked || !PrepareCache()))
        return;
    RefreshCorners(SkinData, cachedState_, kAllCorners);
    QPainter painter(this);
    if (hot)
        DrawFrameBand(painter, *SkinData.CacheBitmap, FrameWidth());
    else
        PaintCacheWithChildren(*this, SkinData, painter, event->region());
}

// ---------------------------------------------------------------- commands and events

bool TsEdit::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // Announcements are handled first; any command they answer goes no further.
    if (AnswerAnnouncement(SkinData, *this, command, argument, lParam, result))
        return true;
    switch (command) {
    case SKC_IS_SKINNED:
        result = 1;
        return true;
    case SKC_CHILD_CHANGED:
        result = 0;
        return true;
    case SKC_GET_APPLICATION:
        result = reinterpret_cast<std::intptr_t>(QCoreApplication::instance());
        return true;
    case SKC_CLEAR_BG_CHANGED:
        // Answers 0 when the cache was rebuilt and 1 when the parent's background was not yet
        // available.
        result = PrepareCache() ? 0 : 1;
        return true;
    case SKC_PARENT_UPDATED:
        // Only a locked record reacts; if lifting the lock fails, the edit is marked stale and
        // repainted.
        if (SkinData.UpdateLock && !SkinData.RefreshUpdateLock(true))
            Stale();
        return true;
    default:
        return false;
    }
}

bool TsEdit::event(QEvent* event) {
    // Skin commands are answered before any other handling and are not passed on.
    if (framework::AnswerSkinCommand(event, this, &TsEdit::HandleCommand))
        return true;
    switch (event->type()) {
    case QEvent::FontChange:
        // The font is adjusted before marking the cache stale, so the rebuild uses the final font.
        KeepTextFont();
        Stale();
        break;
    case QEvent::EnabledChange:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::LayoutDirectionChange:
        // Each of these changes what the cached picture must show: its size, the enabled look or
        // the mirrored text.
        Stale();
        break;
    default:
        break;
    }
    // Every event reaches the skin and the bound label; the base class sees it only if the skin
    // did not consume it.
    const bool consumed = HandleSkinEvent(SkinData, event);
    BoundLabel.EditChanged(event);
    return consumed || framework::TEdit::event(event);
}

} // namespace skin
