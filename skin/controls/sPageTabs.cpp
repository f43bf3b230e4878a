// The page control's image: the page frame over the parent's image, the pages' own backgrounds,
// the tab strip, and each tab (its section, state, caption, focus rectangle, disabled look); the
// tabs drawn again as the pointer moves over them; and the tabs' sizes.
#include "skin/controls/sPageControl.h"

#include <QCoreApplication>
#include <QProxyStyle>
#include <QTabBar>

#include <algorithm>

#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/BlendOps.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sRecordPaint.h"
#include "skin/render/sSectionPaint.h"
#include "skin/render/sSkinnedText.h"

namespace skin {

namespace {

constexpr double kDisabledTabShare = 0.4; // of the tab; the rest is the control under it
constexpr int kFocusGrow = 3;
constexpr int kTabPaddingWithoutImages = 6;
constexpr int kTabVerticalPadding = 3;
constexpr int kActiveTabGrowth = 2; // the active tab is drawn this much larger on every side
constexpr TsTextFormat kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// The platform's focus rectangle: every second pixel of the outline inverted.
void DrawFocusRect(Bitmap32& bitmap, const TRect& rect) {
    const auto invert = [&](int x, int y) {
        if (bitmap.Contains(x, y))
            bitmap.At(x, y) ^= 0x00FFFFFFu;
    };
    for (int x = rect.Left; x < rect.Right; x += 2) {
        invert(x, rect.Top);
        invert(x, rect.Bottom - 1);
    }
    for (int y = rect.Top + 2; y < rect.Bottom - 1; y += 2) {
        invert(rect.Left, y);
        invert(rect.Right - 1, y);
    }
}

// The tab bar's tab sizes as the platform's tab control makes them: the caption's width with the
// horizontal padding on both sides, nothing of the style's own tab shape added; a tab fills the
// strip the page control gives the tabs, down to the page frame's top line (a press there is on
// the tab, and asks the change test like any other).
class TsTabSizeStyle : public QProxyStyle {
public:
    explicit TsTabSizeStyle(const TsPageControl& control) : control_(control) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_TabBarTabHSpace: return 2 * control_.TabHorizontalPadding();
        case PM_TabBarTabVSpace: return 2 * kTabVerticalPadding;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        if (type == CT_TabBarTab)
            return {contents.width(), std::max(contents.height(), widget ? widget->height() : 0)};
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

private:
    const TsPageControl& control_;
};

} // namespace

int TsPageControl::TabHorizontalPadding() const { return tabPadding_ + kTabPaddingWithoutImages; }

void TsPageControl::ApplyTabPadding() {
    if (tabSizes_ == nullptr) {
        tabSizes_ = new TsTabSizeStyle(*this);
        tabSizes_->setParent(this);
        TabBar()->setStyle(tabSizes_);
        return;
    }
    // The tab bar measures its tabs again.
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(TabBar(), &changed);
}

int TsPageControl::TabState(int index) const {
    const TsTabSheet* page = SkinnedPage(index);
    if (page && !page->IsButtonTab() && index == ActivePageIndex())
        return 2;
    if (index == droppedTab_)
        return 2;
    switch (tabs_.LookOf(index)) {
    case TsPartLook::Pressed: return 2;
    case TsPartLook::Hot: return 1;
    default: return 0;
    }
}

int TsPageControl::TabSection(int index, int& state) const {
    const TsSkinModel& model = *SkinData.Model();
    const TsTabSheet* page = SkinnedPage(index);
    std::string name;
    if (page && page->IsButtonTab()) {
        name = !page->TabSkin.empty() ? page->TabSkin : "MENUBTN";
        if (GetSkinIndex(model, name) < 0)
            name = page->TabType() == ttMenu ? "MENUITEM" : "SPEEDBUTTON";
    } else if (page && !page->TabSkin.empty()) {
        name = page->TabSkin;
    } else {
        name = style_ == tsButtons ? "BUTTON" : style_ == tsFlatButtons ? "TOOLBUTTON" : "TABTOP";
    }
    const int section = GetSkinIndex(model, name);
    if (IsValidSkinIndex(model, section))
        state = std::max(0, std::min(state, model.gd[std::size_t(section)].States - 1));
    return section;
}

TRect TsPageControl::TabCaptionRect(int index, int state) const {
    const TRect draw = TabDrawRect(index, state);
    const TsTabSheet* page = SkinnedPage(index);
    const bool active = index == ActivePageIndex() && state == 2;
    TRect r = RectAt(0, 0, WidthOf(draw), HeightOf(draw));
    r.Bottom -= 2; // tabs on top
    if (page && !page->IsButtonTab()) {
        if (style_ != tsTabs) {
            ++r.Top;
            ++r.Bottom;
        } else {
            r.Top += 2;
            if (active) {
                r = {r.Left - 1, r.Top - 2, r.Right - 1, r.Bottom - 2};
            } else {
                ++r.Top;
                ++r.Bottom;
            }
        }
    }
    QFont font = this->font();
    if (activeIsBold_ && index == ActivePageIndex())
        font.setBold(true);
    const QSize text = TextExtent(font, page ? page->Caption() : QString());
    TRect caption;
    caption.Left = r.Left + (WidthOf(r) - text.width()) / 2;
    caption.Right = std::min(caption.Left + text.width() + 2, r.Right - 3);
    caption.Top = r.Top + (HeightOf(r) - text.height()) / 2;
    caption.Bottom = caption.Top + text.height();
    if (active)
        caption = {caption.Left + 1, caption.Top + 1, caption.Right + 1, caption.Bottom + 1};
    return caption;
}

void TsPageControl::DrawTab(Bitmap32& target, int index, int state) {
    TsTabSheet* page = SkinnedPage(index);
    if (SkinData.UpdateLock || page == nullptr || !TabBar()->isTabVisible(index))
        return;
    const TRect rect = TabDrawRect(index, state);
    if (state != 0 && rect.Left < 0)
        return;
    const TsSkinModel& model = *SkinData.Model();
    int sectionState = state;
    const int section = TabSection(index, sectionState);
    Bitmap32 image;
    if (!IsValidSkinIndex(model, section) || !image.SetSize(WidthOf(rect), HeightOf(rect)))
        return;
    const TsGeneralData& look = model.gd[std::size_t(section)];
    QFont font = this->font();
    if (activeIsBold_ && index == ActivePageIndex())
        font.setBold(true);
    TsSectionPaint paint;
    paint.SectionIndex = section;
    paint.SectionName = look.ClassName;
    paint.State = sectionState;
    paint.Backdrop = BitmapBackdrop(SkinData.CacheBitmap.get(), {rect.Left, rect.Top});
    CopyBlock(image, 0, 0, *SkinData.CacheBitmap, rect);
    PaintSectionByIndex(model, image, RectOf(image), paint);
    TsCanvas canvas{image, font, look.Props[std::size_t(state != 0 ? 1 : 0)].FontColor[FontColorEntry::fcText]};
    const TRect caption = TabCaptionRect(index, state);
    TsTextFormat format = kCaptionFormat;
    if (layoutDirection() == Qt::RightToLeft)
        format |= DT_RTLREADING | DT_NOCLIP;
    WriteAlphaText(canvas, page->Caption(), true, model, false, -1, format, caption);
    if (showFocus_ && TabFocused() && index == ActivePageIndex() && !page->Caption().isEmpty() &&
        !page->IsButtonTab())
        DrawFocusRect(image, {caption.Left - kFocusGrow, caption.Top, caption.Right + kFocusGrow,
                              caption.Bottom + kFocusGrow});
    if (!page->isEnabled() || !isEnabled())
        BlendKeyed(image, 0, 0, kKeyPixel, kDisabledTabShare, rect, *SkinData.CacheBitmap);
    CopyBlock(target, rect.Left, rect.Top, image, RectOf(image));
}

void TsPageControl::BuildCache(Bitmap32& cache) {
    const TsSkinModel& model = *SkinData.Model();
    const TsParentBackdrop parent = ParentBackdrop(SkinData);
    const TRect frame = PageFrameRect();
    PaintSection(SkinData, parent.Backdrop, 0, UseBackdrop::Yes, cache, {frame.Left, frame.Top}, frame);
    if (const TsTabSheet* page = SkinnedPage(ActivePageIndex()); page && !page->SkinData.SkinSection.empty()) {
        const int own = GetSkinIndex(model, page->SkinData.SkinSection);
        if (IsValidSkinIndex(model, own)) {
            TsSectionPaint paint;
            paint.SectionIndex = own;
            paint.SectionName = page->SkinData.SkinSection;
            paint.Backdrop = BitmapBackdrop(&cache);
            PaintSectionByIndex(model, cache, RectAt(page->x(), page->y(), page->width(), page->height()), paint);
        }
    }
    const TRect strip = TabStripRect();
    if (!RectIsEmpty(strip)) {
        if (parent.Backdrop.UsableBitmap())
            CopyBlock(cache, strip.Left, strip.Top, *parent.Backdrop.Bitmap,
                      RectAt(parent.Backdrop.OffsetX + strip.Left, parent.Backdrop.OffsetY + strip.Top, WidthOf(strip),
                             HeightOf(strip)));
        else
            FillSolid(cache, strip, ResolveSkinColor(parent.Backdrop.FillColor));
    }
    // What the tabs are drawn over, down to where the active tab reaches into the frame.
    const int band = RectIsEmpty(strip) ? 0 : std::min(cache.Height(), strip.Bottom + kActiveTabGrowth);
    tabsBackground_ = Bitmap32{};
    if (band > 0 && tabsBackground_.SetSize(cache.Width(), band))
        CopyBlock(tabsBackground_, 0, 0, cache, RectAt(0, 0, cache.Width(), band));
    visibleTabCount_ = DrawTabs(cache);
}

// Every tab with a visible tab, the active one last (it is drawn larger, over its neighbours);
// the count of visible tabs.
int TsPageControl::DrawTabs(Bitmap32& target) {
    int visible = 0;
    const int active = ActivePageIndex();
    const TsTabSheet* activePage = SkinnedPage(active);
    const bool activeLast = activePage && !activePage->IsButtonTab();
    for (int i = 0; i < PageCount(); ++i) {
        if (!TabBar()->isTabVisible(i))
            continue;
        ++visible;
        if (i != active || !activeLast)
            DrawTab(target, i, TabState(i));
    }
    if (activeLast)
        DrawTab(target, active, TabState(active));
    return visible;
}

// A tab's look changed: the tabs are drawn again over what lay under them, all of them in the
// order of a full rebuild, so that the neighbours of the active tab and the active tab grown over
// them look as they would after one.
void TsPageControl::RedrawTabs() {
    if (!Skinned() || SkinData.BackgroundStale || !SkinData.CacheBitmap || SkinData.CacheBitmap->Empty() ||
        tabsBackground_.Empty() || tabsBackground_.Width() != SkinData.CacheBitmap->Width())
        return;
    Bitmap32& cache = *SkinData.CacheBitmap;
    CopyBlock(cache, 0, 0, tabsBackground_, RectOf(tabsBackground_));
    DrawTabs(cache);
    update(QRect(0, 0, tabsBackground_.Width(), tabsBackground_.Height()));
}

} // namespace skin
