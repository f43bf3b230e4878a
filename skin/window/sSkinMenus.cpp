// The menu painter: which menus it paints, how items are measured, the MenuBackground picture
// and its cache, the window's shape.
#include "skin/window/sSkinMenus.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QVariant>

#include <algorithm>

#include "framework/widgets/SystemMetrics.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sImageView.h"
#include "skin/render/sMaskPaint.h"
#include "skin/render/sSectionPaint.h"
#include "skin/window/sSkinMenusStyle.h"
#include "skin/window/sSkinMenusWnd.h"

namespace skin {
namespace {

constexpr std::string_view kMainMenuSection = "MAINMENU";
constexpr std::string_view kBordersMaskKey = "BORDERSMASK";
constexpr std::string_view kIcoLineFallback = "ICOLINE";
// What the menu's own font was before the painter took it (an invalid value: inherited).
constexpr const char* kOwnFontProperty = "vlMenuOwnFont";
// Normal items are measured in a rectangle this wide.
constexpr int kNormalMeasureWidth = 800;
// Items of a menu whose skin border is unknown keep this much of it.
constexpr int kDefaultSkinBorder = 3;

// Looks up the border mask of the "MAINMENU" section. A missing section gives index -1, which
// IsValidImgIndex rejects just as it rejects a missing mask, so either case yields nullptr.
const TsMaskData* MainMenuBorder(const TsSkinModel& model) {
    const int section = GetSkinIndex(model, kMainMenuSection);
    const int mask = section >= 0 ? GetMaskIndex(model, section, kMainMenuSection, kBordersMaskKey) : -1;
    return IsValidImgIndex(model, mask) ? &model.ma[std::size_t(mask)] : nullptr;
}

// Qt adds the widest shortcut of a menu to every item as a column of its own; the painter writes
// the shortcuts inside the items, so the measured width gives that column back.
int QtShortcutColumn(const QMenu& menu) {
    const QFontMetrics metrics = menu.fontMetrics();
    int widest = 0;
    // A hidden action or a separator adds no shortcut width.
    for (const QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QString text = action->text();
        // A text with a tab carries its shortcut after the tab, and that part is measured.
        // Otherwise the action's own key sequence counts only if Qt would show it in a context
        // menu; it is measured in its native text. For example, items "Open\tCtrl+O" and
        // "Save\tCtrl+Shift+S" give the advance of "Ctrl+Shift+S".
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            widest = std::max(widest, metrics.horizontalAdvance(text.mid(tab + 1)));
        else if (action->isShortcutVisibleInContextMenu() && !action->shortcut().isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(action->shortcut().toString(QKeySequence::NativeText)));
    }
    return widest;
}

// A right-to-left menu shows its picture mirrored.
void MirrorRows(Bitmap32& image) {
    // Each row is reversed in place, so the pixel at column x moves to column Width−1−x.
    for (int y = 0; y < image.Height(); ++y) {
        const std::span<Pixel> row = image.Row(y);
        std::reverse(row.begin(), row.end());
    }
}

QSize MeasureText(const QFont& font, const QString& text) {
    const QFontMetrics metrics(SkinTextFont(font));
    // Empty text still takes one line's height, so an empty normal item never measures zero high.
    if (text.isEmpty())
        return {0, metrics.height()};
    // The text is word-broken in an 800-wide rectangle with tabs expanded. A line wider than 800
    // wraps, and the measured height grows by a line.
    return metrics.boundingRect(QRect(0, 0, kNormalMeasureWidth, 0),
                                QtTextFlags(DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP), text).size();
}

// A caption item's text measured word-wrapped in a rectangle 1 wide, as the platform breaks
// lines: at spaces only, a word too long for the line standing whole. So: the widest word, one
// line a word.
QSize MeasureCaptionText(const QFont& font, const QString& text) {
    const QFontMetrics metrics(SkinTextFont(font));
    // Mnemonic marks are dropped before splitting, so they add no width. Runs of spaces give no
    // empty words.
    const QStringList words = WithoutMnemonics(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int widest = 0;
    for (const QString& word : words)
        widest = std::max(widest, metrics.horizontalAdvance(word));
    // For "-File operations-" the words are "-File" and "operations-": the width is the wider of
    // the two and the height is two lines. A text with no words is still one line high.
    return {widest, metrics.height() * std::max<int>(1, int(words.size()))};
}

} // namespace

// ---------------------------------------------------------------- the painter of a manager

TsSkinableMenus& TsSkinableMenus::Of(TsSkinManager& manager) {
    // Only the manager's direct children are searched. The new painter gets the manager as its
    // QObject parent, so the next call finds it and each manager keeps one painter.
    if (auto* painter = manager.findChild<TsSkinableMenus*>(QString(), Qt::FindDirectChildrenOnly))
        return *painter;
    return *new TsSkinableMenus(manager);
}

TsSkinableMenus* TsSkinableMenus::OfDefault() {
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    return manager != nullptr ? &Of(*manager) : nullptr;
}

TsSkinableMenus::TsSkinableMenus(TsSkinManager& manager) : QObject(&manager), manager_(&manager) {
    setObjectName(QStringLiteral("TsSkinableMenus"));
    // The caption items' font is the platform menu font made bold.
    CaptionFont = framework::MenuFont();
    CaptionFont.setBold(true);
}

TsSkinableMenus::~TsSkinableMenus() = default;

TsSkinManager* TsSkinableMenus::Manager() const { return manager_; }

bool TsSkinableMenus::Active() const {
    // manager_ is a QPointer, so a deleted manager leaves the painter inactive rather than
    // dangling. All three switches of the manager must be on as well.
    return manager_ && manager_->Active() && manager_->SkinnedPopups() && manager_->SkinData().Active;
}

// Nullptr whenever the painter is inactive. MenuBackground checks this before any code that
// dereferences *Model().
const TsSkinModel* TsSkinableMenus::Model() const { return Active() ? &manager_->Model() : nullptr; }

TsMenuMetrics TsSkinableMenus::Metrics() const {
    TsMenuMetrics metrics;
    metrics.Margin = Margin;
    metrics.Spacing = Spacing;
    metrics.BorderWidth = BorderWidth;
    return metrics;
}

int TsSkinableMenus::EffectiveSkinBorderWidth() {
    // Once worked out, the width is cached in SkinBorderWidth until SkinChanged sets it back to
    // -1.
    if (SkinBorderWidth >= 0)
        return SkinBorderWidth;
    const TsSkinModel* model = Model();
    // With no model, 3 is returned without caching, so the width is worked out again once a skin
    // is active.
    if (model == nullptr)
        return kDefaultSkinBorder;
    const TsMaskData* border = MainMenuBorder(*model);
    // Mask BorderWidth 5 gives 5, BorderWidth 0 or less gives 3, and no "MAINMENU" border mask
    // gives 0.
    SkinBorderWidth = border == nullptr ? 0 : border->BorderWidth > 0 ? border->BorderWidth : kDefaultSkinBorder;
    return SkinBorderWidth;
}

// ---------------------------------------------------------------- which menus

bool TsSkinableMenus::IsSkinned(const QMenu* menu) {
    // A TsMenuStyle as the menu's style is the only marker of a skinned menu; ApplyStyle sets it
    // and RemoveStyle clears it.
    return menu != nullptr && qobject_cast<const TsMenuStyle*>(menu->style()) != nullptr;
}

void TsSkinableMenus::SkinMenu(QMenu* menu, bool active) {
    if (menu == nullptr)
        return;
    // The caller's flag and the manager's SkinnedPopups must both hold. A null manager_ takes the
    // style away.
    if (active && manager_ && manager_->SkinnedPopups()) {
        ApplyStyle(menu);
        // A window handler is attached only when TvlMainWnd::HandlerOf reports none, so repeated
        // calls do not add a second one.
        if (TvlMainWnd::HandlerOf(menu) == nullptr)
            new TvlMnuWnd(menu, *manager_);
    } else {
        RemoveStyle(menu);
    }
    // Submenus get the same treatment recursively. A submenu that is the menu itself is skipped.
    for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu(); sub != nullptr && sub != menu)
            SkinMenu(sub, active);
}

void TsSkinableMenus::ApplyStyle(QMenu* menu) {
    // The early return keeps the saved font: a second call would otherwise record the menu font
    // set below as the menu's own.
    if (IsSkinned(menu))
        return;
    // The menu's font is saved only if it was set explicitly (WA_SetFont). An invalid QVariant
    // records that it was inherited.
    menu->setProperty(kOwnFontProperty, menu->testAttribute(Qt::WA_SetFont) ? QVariant(menu->font()) : QVariant());
    auto* style = new TsMenuStyle(*this);
    // The style is parented to the menu, so it is destroyed with the menu.
    style->setParent(menu);
    menu->setStyle(style);
    menu->setFont(framework::MenuFont());
}

void TsSkinableMenus::RemoveStyle(QMenu* menu) {
    auto* style = qobject_cast<TsMenuStyle*>(menu->style());
    if (style == nullptr)
        return;
    // The menu drops the style first; deleteLater then defers destroying it to the event loop.
    menu->setStyle(nullptr);
    style->deleteLater();
    const QVariant own = menu->property(kOwnFontProperty);
    // An invalid saved value (an inherited font) gives a default QFont. The property is cleared so
    // a later ApplyStyle records afresh.
    menu->setFont(own.isValid() ? own.value<QFont>() : QFont());
    menu->setProperty(kOwnFontProperty, QVariant());
}

// ---------------------------------------------------------------- measuring

QSize TsSkinableMenus::MeasureItem(const QStyleOptionMenuItem& item, const QMenu* menu) {
    const TsMenuMetrics metrics = Metrics();
    QFont font = item.font;
    // A default item is painted bold, so it is measured bold too.
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    TsMenuItemInput input;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        // A separator with a text is a section heading: a caption item.
        input.Type = item.text.isEmpty() ? TsMenuItemType::smDivider : TsMenuItemType::smCaption;
        // The heading is measured with a dash on each side, as a caption item's title.
        if (!item.text.isEmpty())
            input.Text = MeasureCaptionText(font, QStringLiteral("-%1-").arg(item.text));
    } else {
        // The caption's form picks the item type. Only a normal item measures its caption and
        // right text together; any other type leaves Text at its default.
        const TsItemTexts texts = SplitItemText(item.text);
        input.Type = MenuItemTypeOf(texts.Caption);
        if (input.Type == TsMenuItemType::smCaption)
            input.Text = MeasureCaptionText(font, QStringLiteral("-%1-").arg(CaptionItemTitle(texts.Caption)));
        else if (input.Type == TsMenuItemType::smNormal)
            input.Text = MeasureText(font, texts.Caption + texts.RightText);
    }
    QSize size = MeasureMenuItem(input, metrics);
    // The platform gives an item it lets the program draw the room of a check mark besides.
    size.rwidth() += framework::GetSystemMetrics(framework::SM_CXMENUCHECK) - 1;
    // Qt's shortcut column is taken back off, never leaving less than 1; no menu means no
    // deduction. Example: a 150-wide item in a menu whose widest shortcut is 60 becomes 90.
    if (menu != nullptr)
        size.setWidth(std::max(1, size.width() - QtShortcutColumn(*menu)));
    return size;
}

// ---------------------------------------------------------------- the menu's picture

TsSkinableMenus::TsBackgroundEntry* TsSkinableMenus::Entry(const QMenu* menu) {
    // An entry matches only while the menu still has the size its picture was built at. A resized
    // menu gets a new entry, and the old one stays until ClearBackgrounds.
    for (TsBackgroundEntry& entry : backgrounds_)
        if (entry.Menu == menu && entry.Image.Width() == menu->width() && entry.Image.Height() == menu->height())
            return &entry;
    return nullptr;
}

const Bitmap32* TsSkinableMenus::MenuBackground(const QMenu* menu) {
    if (menu == nullptr || Model() == nullptr)
        return nullptr;
    TsBackgroundEntry* entry = Entry(menu);
    // The picture is built on the first request at the menu's current size.
    if (entry == nullptr)
        entry = BuildBackground(menu);
    return entry != nullptr ? &entry->Image : nullptr;
}

//   +-----------------------------------+   the "MAINMENU" background over everything, the
//   |+--------+                         |   icon column (IcoLineSkin) SkinBorderWidth in from
//   ||  icon  |                         |   the top, left and bottom, IconColumnWidth wide,
//   || column |                         |   then the border mask over the whole picture; the
//   |+--------+                         |   key pixels of its corners are cut from the window
//   +-----------------------------------+
TsSkinableMenus::TsBackgroundEntry* TsSkinableMenus::BuildBackground(const QMenu* menu) {
    // Model() is non-null here because MenuBackground checked it before calling.
    const TsSkinModel& model = *Model();
    TsBackgroundEntry entry;
    entry.Menu = menu;
    // If SetSize refuses the menu's size, no entry is made and MenuBackground returns nullptr.
    if (!entry.Image.SetSize(menu->width(), menu->height()))
        return nullptr;
    Bitmap32& image = entry.Image;
    const int mainMenu = GetSkinIndex(model, kMainMenuSection);
    TsSectionPaint background;
    background.SectionIndex = mainMenu;
    background.SectionName = kMainMenuSection;
    PaintSectionBackground(model, image, RectOf(image), background);
    const int border = EffectiveSkinBorderWidth();
    const bool rightToLeft = menu->layoutDirection() == Qt::RightToLeft;
    const std::string& icoLine = manager_->MenuSupport.IcoLineSkin;
    // Only a left-to-right menu gets the icon column.
    if (!rightToLeft) {
        // Example: with border 3 and a 200×100 menu, the strip starts at (3,3) and is 94 high. Its
        // width comes from IconColumnWidth.
        const TRect strip = RectAt(border, border, IconColumnWidth(Metrics(), kDefaultGlyphSize.width()),
                                   image.Height() - 2 * border);
        Bitmap32 column;
        // An empty strip or a refused allocation skips the column.
        if (!RectIsEmpty(strip) && column.SetSize(WidthOf(strip), HeightOf(strip))) {
            // The column is painted on its own bitmap over the picture below it, passed with the
            // strip's origin. It is then copied into place.
            PaintSectionOnBitmap(model, column,
                                 {icoLine.empty() ? kIcoLineFallback : std::string_view(icoLine), {}, &image,
                                  {strip.Left, strip.Top}, kTransparentKey, 0});
            CopyBlock(image, strip.Left, strip.Top, column, RectOf(column));
        }
    }
    if (const TsMaskData* mask = MainMenuBorder(model)) {
        const Bitmap32& picture = MaskPicture(model, *mask);
        PaintSkinMask(image, RectOf(image), TsBackdrop{}, UseBackdrop::No, 0, *mask, picture);
        // Key-pixel runs of the mask's top cells, taken from row 0, and of its bottom cells, one
        // cell height up from the bottom, collect in Corners. WindowRegion cuts them from the
        // window.
        CornerKeyRuns(entry.Corners, image.Width(), *mask, CornerRows::Top, 0, picture);
        CornerKeyRuns(entry.Corners, image.Width(), *mask, CornerRows::Bottom, image.Height() - CellHeight(*mask),
                      picture);
    }
    // Mirroring is the last step, after every part is painted.
    if (rightToLeft)
        MirrorRows(image);
    // push_back may reallocate backgrounds_, so pointers returned by Entry, MenuBackground or
    // BuildBackground must not be kept across a later build.
    backgrounds_.push_back(std::move(entry));
    return &backgrounds_.back();
}

QRegion PaintedRegion(const QPainter& painter, const QRect& area) {
    QRect clipped = area;
    // clipBoundingRect is a bounding box, so a non-rectangular clip is taken as its box.
    if (painter.hasClipping())
        clipped &= painter.clipBoundingRect().toAlignedRect();
    const QPaintEngine* engine = painter.paintEngine();
    // An empty area, no engine or no system clip leaves the clipped rectangle as the region.
    if (clipped.isEmpty() || engine == nullptr || engine->systemClip().isEmpty())
        return QRegion(clipped);
    // The region being painted is the device's: mapped there and back.
    const QTransform toDevice = painter.deviceTransform();
    const QRegion region = engine->systemClip() & QRegion(toDevice.mapRect(clipped));
    return toDevice.inverted().map(region);
}

void TsSkinableMenus::PaintBackground(QPainter& painter, const QMenu* menu) {
    const Bitmap32* image = MenuBackground(menu);
    if (image == nullptr)
        return;
    // Each rectangle of the region is copied opaque from the same place in the picture, which
    // starts at the widget's origin.
    for (const QRect& part : PaintedRegion(painter, QRect(0, 0, image->Width(), image->Height())))
        DrawOpaque(painter, {part.left(), part.top()}, *image, RectAt(part.left(), part.top(), part.width(), part.height()));
}

QRegion TsSkinableMenus::WindowRegion(const QMenu* menu) {
    // Calling MenuBackground first makes sure an entry exists for the menu's current size.
    if (MenuBackground(menu) == nullptr)
        return {};
    const TsBackgroundEntry* entry = Entry(menu);
    // A menu with no corners gets an empty region, which means no window shape.
    if (entry == nullptr || entry->Corners.empty())
        return {};
    QRegion region(0, 0, menu->width(), menu->height());
    // Each corner run is subtracted. A 3×2 run at (0,0) removes those six pixels from the
    // top-left.
    for (const TRect& corner : entry->Corners)
        region -= QRect(corner.Left, corner.Top, WidthOf(corner), HeightOf(corner));
    return region;
}

void TsSkinableMenus::ClearBackgrounds() { backgrounds_.clear(); }

void TsSkinableMenus::SkinChanged() {
    // -1 makes EffectiveSkinBorderWidth work the width out again from the new skin.
    SkinBorderWidth = -1;
    ClearBackgrounds();
}

int SystemMenuCommandAt(const QMenu* menu, const QRect& itemRect) {
    // Only menus whose objectName starts with "vlSysMenu" have commands. The action under the item
    // rect's centre carries its command in data(), and data that does not convert to an int gives
    // 0.
    if (menu == nullptr || !menu->objectName().startsWith(QStringLiteral("vlSysMenu")))
        return 0;
    const QAction* action = menu->actionAt(itemRect.center());
    return action != nullptr ? action->data().toInt() : 0;
}

} // namespace skin
