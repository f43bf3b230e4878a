// The menu painter's items: each is painted into an image of its own over the menu's picture,
// then copied to the menu in one block. Normal items: the "MENUITEM" section (its hot look while
// selected), the check mark or the icon or the system menu's symbol, the caption, the shortcut
// at the right, a submenu's arrow; dividers: "DIVIDERV" over the picture; caption items:
// "MENUCAPTION" (or "TOOLBAR") with the title in CaptionFont. A disabled item ends as 60 per
// cent of the picture under it.
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "framework/widgets/Fonts.h"
#include "skin/data/sMaskGeometry.h"
#include "skin/data/sSkinManager.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSystemColors.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sGlyphPaint.h"
#include "skin/render/sImageView.h"
#include "skin/render/sMaskPaint.h"
#include "skin/render/sSectionPaint.h"
#include "skin/window/frame/sNonClient.h"
#include "skin/window/sSkinMenus.h"

namespace skin {
namespace {

constexpr std::string_view kMenuItemSection = "MENUITEM";
constexpr std::string_view kCaptionSection = "MENUCAPTION";
constexpr std::string_view kCaptionFallback = "TOOLBAR";
constexpr std::string_view kDividerSection = "DIVIDERV";
constexpr std::string_view kPressedGlyphSection = "SPEEDBUTTON_SMALL";
// The look index of the pressed frame drawn behind a checked item's icon.
constexpr int kPressedLook = 2;
// A section's Transparency at this value makes its normal look wholly see-through.
constexpr int kFullTransparency = 100;
// A disabled item is this much of itself over the menu's picture.
constexpr double kDisabledItemShare = 0.4;
// The system menu's symbols: the caption-button glyphs of the "Webdings" face at 10 points.
constexpr int kSymbolPixels = 13;
// A caption starting with a backspace is right-aligned and kept this far from the edge.
constexpr QChar kRightAlignMark = QChar(8);
// Six spaces appended after a right-aligned caption keep its end off the item's right edge.
const QString kRightAlignPadding = QStringLiteral("      ");
// A submenu's arrow in the last pixels of the item.
constexpr int kArrowWidth = 12;
// The arrow box runs from Width−12 to Width−4. In a 180-wide item it spans x 168 to 176, 8 pixels.
constexpr int kArrowRightGap = 4;

struct TsSymbol {
    int Command;
    const char* Text;
};
// Each system command is drawn as one character of the symbol font. A command not listed here
// draws nothing.
constexpr TsSymbol kSymbols[] = {
    {SC_MINIMIZE, "0"}, {SC_MAXIMIZE, "1"}, {SC_CLOSE, "r"}, {SC_RESTORE, "2"},
};

// The symbols are the "Webdings" face's; a face that lacks one of them (Wine's has no "r")
// borrows it from "Marlett", which has the same caption-button glyphs at the same codes.
QFont SymbolFont(QChar symbol) {
    QFont font(QStringLiteral("Webdings"));
    font.setPixelSize(kSymbolPixels);
    // The face is used as it is when it has the glyph.
    if (QFontMetrics(font).inFontUcs4(symbol.unicode()))
        return font;
    // The Marlett check runs once per process (a static). The family is first sought among the
    // installed fonts; failing that, marlett.ttf from the system font folder is registered.
    static const bool marlett = [] {
        const QString path = QDir(QString::fromLatin1(framework::kSystemFontFolder)).filePath(QStringLiteral("marlett.ttf"));
        return QFontDatabase::families().contains(QStringLiteral("Marlett")) ||
               (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0);
    }();
    // Without Marlett the Webdings font is returned unchanged.
    if (marlett)
        font.setFamily(QStringLiteral("Marlett"));
    return font;
}

bool Hot(const QStyleOptionMenuItem& item) {
    // Both bits are needed: a selected but disabled item is painted in its normal look.
    return (item.state & QStyle::State_Selected) && (item.state & QStyle::State_Enabled);
}

const TsMaskData* GlobalImage(const TsSkinModel& model, std::string_view name) {
    // A picture is looked up under the skin's "GLOBALINFO" section by name; an invalid index gives
    // nullptr.
    const int index = FindMask(model, "GLOBALINFO", name);
    return IsValidImgIndex(model, index) ? &model.ma[std::size_t(index)] : nullptr;
}

// The icon column is shown when the skin has its section and the section is not wholly
// transparent without a texture.
bool IconColumnShown(const TsSkinModel& model, std::string_view section) {
    const int index = GetSkinIndex(model, section);
    if (!IsValidSkinIndex(model, index))
        return false;
    const TsGeneralData& data = model.gd[std::size_t(index)];
    // A section with a texture counts as shown even at full transparency.
    return data.Props[TsLook::Normal].Transparency < kFullTransparency || data.TextureIndex >= 0;
}

TsBackdrop ItselfAsBackdrop(Bitmap32& image) {
    TsBackdrop backdrop;
    // The image serves as its own backdrop, so a glyph or mask blends onto what is already painted
    // in it.
    backdrop.Bitmap = &image;
    backdrop.HasBitmap = true;
    return backdrop;
}

} // namespace

// Everything of an item that changes its picture.
TsSkinableMenus::TsItemKey TsSkinableMenus::ItemKey(const QStyleOptionMenuItem& item, int command) {
    // Only the Selected and Enabled bits of the state enter the key, so other state changes reuse
    // a kept picture. checkType*2+checked packs both into one number; a checked and an unchecked
    // item of the same check type differ by 1.
    return {item.rect,
            int(item.menuItemType),
            int(item.state & (QStyle::State_Selected | QStyle::State_Enabled)),
            int(item.checkType) * 2 + int(item.checked),
            item.icon.cacheKey(),
            command,
            item.font,
            item.text};
}

void TsSkinableMenus::PaintItem(QPainter& painter, const QStyleOptionMenuItem& item, const QMenu* menu) {
    const Bitmap32* back = MenuBackground(menu);
    // Entry is looked up after MenuBackground, which built the entry if it was needed.
    TsBackgroundEntry* entry = Entry(menu);
    if (back == nullptr || entry == nullptr)
        return;
    // Qt asks for every item that meets the bounding rectangle of the region being painted.
    if (PaintedRegion(painter, item.rect).isEmpty())
        return;
    // The picture sits ExtraWidth to the right of the item's rect, matching the narrower image
    // RenderItem makes.
    const QPoint at(item.rect.left() + Metrics().ExtraWidth, item.rect.top());
    const TsItemKey key = ItemKey(item, SystemMenuCommandAt(menu, item.rect));
    // A picture an OnDrawItem handler draws on is made anew each time.
    if (!OnDrawItem) {
        // The kept pictures belong to the entry of the menu at its current size, so a resized menu
        // starts with none.
        const auto kept = std::find_if(entry->Items.begin(), entry->Items.end(),
                                       [&key](const TsItemPicture& picture) { return picture.Key == key; });
        if (kept != entry->Items.end()) {
            painter.drawImage(at, kept->Image);
            return;
        }
    }
    QImage picture = RenderItem(item, menu, *back);
    painter.drawImage(at, picture);
    // Only pictures made without an OnDrawItem handler are kept.
    if (!OnDrawItem)
        entry->Items.push_back({key, std::move(picture)});
}

QImage TsSkinableMenus::RenderItem(const QStyleOptionMenuItem& item, const QMenu* menu, const Bitmap32& back) {
    const TsMenuMetrics metrics = Metrics();
    const QRect rect = item.rect;
    const TPoint at{rect.left() + metrics.ExtraWidth, rect.top()};
    Bitmap32 image;
    // The image is the rect's width less ExtraWidth, never below 0: a 200-wide rect with
    // ExtraWidth 20 gives 180. A size SetSize refuses returns a null QImage.
    if (!image.SetSize(std::max(rect.width() - metrics.ExtraWidth, 0), rect.height()))
        return {};
    TsMenuItemType type = TsMenuItemType::smNormal;
    QString title;
    // The type is chosen here the same way MeasureItem chooses it, so each item is painted as the
    // kind it was measured as.
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        type = item.text.isEmpty() ? TsMenuItemType::smDivider : TsMenuItemType::smCaption;
        title = item.text;
    } else {
        const QString caption = SplitItemText(item.text).Caption;
        type = MenuItemTypeOf(caption);
        title = CaptionItemTitle(caption);
    }
    switch (type) {
    case TsMenuItemType::smDivider: PaintDivider(image, back, at); break;
    case TsMenuItemType::smCaption: PaintCaptionItem(image, title, back, at); break;
    default: PaintNormalItem(image, item, menu, back, at); break;
    }
    // The handler sees the item before any disabled blending.
    if (OnDrawItem)
        OnDrawItem(const_cast<QMenu*>(menu), image, RectOf(image), item, type);
    // Only disabled normal items are blended with the menu's picture at the item's place, at the
    // share of kDisabledItemShare.
    if (type == TsMenuItemType::smNormal && !(item.state & QStyle::State_Enabled))
        BlendKeyed(image, 0, 0, kKeyPixel, kDisabledItemShare, RectAt(at.X, at.Y, image.Width(), image.Height()), back);
    // Copied to the window as a block: its alpha means nothing there.
    return ImageView(image).convertToFormat(QImage::Format_RGB32);
}

void TsSkinableMenus::PaintNormalItem(Bitmap32& image, const QStyleOptionMenuItem& item, const QMenu* menu,
                                      const Bitmap32& back, TPoint at) {
    const TsSkinModel& model = *Model();
    const TsMenuMetrics metrics = Metrics();
    const bool hot = Hot(item);
    const bool enabled = (item.state & QStyle::State_Enabled) != 0;
    // The picture under the item, and the item's section over it (without one, the picture stays).
    CopyBlock(image, 0, 0, back, RectAt(at.X, at.Y, image.Width(), image.Height()));
    // Look 1 is the section's hot look and look 0 its normal one.
    PaintSectionOnBitmap(model, image, {kMenuItemSection, {}, &back, at, kTransparentKey, hot ? 1 : 0});

    const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
    // A check mark is drawn only without an icon. With an icon, PaintIcon shows the checked state
    // as a pressed frame instead.
    if (checked && item.icon.isNull())
        PaintCheckMark(image, item, hot);
    // An icon takes precedence over a system-menu symbol.
    if (!item.icon.isNull())
        PaintIcon(image, item);
    else if (const int command = SystemMenuCommandAt(menu, item.rect); command != 0)
        PaintSymbol(image, command, enabled, hot);

    QFont font = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    const TsItemTexts texts = SplitItemText(item.text);
    const TRect textRect = MenuTextRect(QSize(image.Width(), image.Height()), kDefaultGlyphSize.width(), metrics);
    QString caption = WithoutMnemonics(texts.Caption);
    TsTextFormat format = DT_VCENTER | DT_EXPANDTABS | DT_NOCLIP | DT_NOPREFIX;
    // A caption containing a carriage return is word-broken over lines; any other caption stays on
    // one line.
    format |= caption.contains(QLatin1Char('\r')) ? DT_WORDBREAK : DT_SINGLELINE;
    // A caption starting with the backspace mark is right-aligned whatever Alignment says.
    if (caption.startsWith(kRightAlignMark)) {
        caption = caption.mid(1) + kRightAlignPadding;
        format |= DT_RIGHT;
    } else {
        format |= Alignment == TsAlignment::Center ? DT_CENTER : Alignment == TsAlignment::RightJustify ? DT_RIGHT : DT_LEFT;
    }
    const int look = hot ? 1 : 0;
    WriteItemText(image, caption, font, look, format, textRect);
    if (!texts.RightText.isEmpty()) {
        // The right text keeps the caption's vertical band and ends kRightTextGap short of the
        // image's right edge.
        const TRect right{0, textRect.Top, image.Width() - kRightTextGap, textRect.Bottom};
        WriteItemText(image, texts.RightText, font, look, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, right);
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int index = GetSkinIndex(model, kMenuItemSection);
        // The arrow takes the "MENUITEM" section's text colour for the current look, or the
        // palette's label text colour when the skin has no such section.
        const TColor colour = IsValidSkinIndex(model, index)
                                  ? model.gd[std::size_t(index)].Props[std::size_t(look)].FontColor[FontColorEntry::fcText]
                                  : model.Palette[PaletteEntry::pcLabelText];
        DrawArrowGlyph(image, ResolveSkinColor(colour),
                       {image.Width() - kArrowWidth, 0, image.Width() - kArrowRightGap, image.Height()},
                       int(ArrowDirection::Right));
    }
}

void TsSkinableMenus::WriteItemText(Bitmap32& image, const QString& text, const QFont& font, int look,
                                    TsTextFormat format, const TRect& rect) {
    const TsSkinModel& model = *Model();
    // The palette's label text colour is the canvas's default; WriteSectionText gets the
    // "MENUITEM" section index and the look.
    TsCanvas canvas{image, font, model.Palette[PaletteEntry::pcLabelText]};
    WriteSectionText(canvas, text, true, model, look, GetSkinIndex(model, kMenuItemSection), format, rect);
}

void TsSkinableMenus::PaintCheckMark(Bitmap32& image, const QStyleOptionMenuItem& item, bool hot) {
    const TsSkinModel& model = *Model();
    // A radio item looks for "RADIOCHECKED" and any other for "CHECK". Either falls back to
    // "BOXCHECKED", and with none of them no mark is drawn.
    const TsMaskData* mark = item.checkType == QStyleOptionMenuItem::Exclusive ? GlobalImage(model, "RADIOCHECKED")
                                                                                : GlobalImage(model, "CHECK");
    if (mark == nullptr)
        mark = GlobalImage(model, "BOXCHECKED");
    if (mark == nullptr)
        return;
    const TPoint at = CheckMarkPoint(image.Height(), QSize(CellWidth(*mark), CellHeight(*mark)), Metrics());
    // The mark is painted over the item's own pixels in its hot look when the item is hot.
    PaintSkinGlyph(image, at, hot ? 1 : 0, ItselfAsBackdrop(image), *mark, GlyphMode::Normal, MaskPicture(model, *mark));
}

void TsSkinableMenus::PaintIcon(Bitmap32& image, const QStyleOptionMenuItem& item) {
    const QSize glyph = kDefaultGlyphSize;
    // top centres the glyph vertically, and left is 3 but never more than top. Example: an item 2
    // pixels taller than the glyph gives top 1 and left 1.
    const int top = (image.Height() - glyph.height()) / 2;
    const int left = std::min(3, top);
    if (item.checked && item.checkType != QStyleOptionMenuItem::NotCheckable) {
        const TsSkinModel& model = *Model();
        Bitmap32 pressed;
        // The pressed frame is 2 pixels larger each way and placed one pixel up and left, so it
        // rims the icon by one pixel.
        if (pressed.SetSize(glyph.width() + 2, glyph.height() + 2)) {
            PaintSectionOnBitmap(model, pressed, {kPressedGlyphSection, {}, &image, {left - 1, top - 1}, kTransparentKey,
                                                  kPressedLook});
            CopyBlock(image, left - 1, top - 1, pressed, RectOf(pressed));
        }
    }
    QImage view = ImageView(image);
    QPainter painter(&view);
    painter.drawPixmap(left, top, item.icon.pixmap(glyph));
}

void TsSkinableMenus::PaintSymbol(Bitmap32& image, int command, bool enabled, bool hot) {
    const auto symbol = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                     [command](const TsSymbol& s) { return s.Command == command; });
    if (symbol == std::end(kSymbols))
        return;
    const QString text = QString::fromLatin1(symbol->Text);
    const QFont font = SymbolFont(text.front());
    const int height = QFontMetrics(font).height();
    // The hot look is used only when the item is enabled as well.
    WriteItemText(image, text, font, enabled && hot ? 1 : 0,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, MenuSymbolRect(image.Height(), height));
}

void TsSkinableMenus::PaintDivider(Bitmap32& image, const Bitmap32& back, TPoint at) {
    const TsSkinModel& model = *Model();
    // The divider starts as the menu's picture under the item.
    CopyBlock(image, 0, 0, back, RectAt(at.X, at.Y, image.Width(), image.Height()));
    const std::string& icoLine = manager_->MenuSupport.IcoLineSkin;
    // The divider's span depends on whether the icon column's section is shown, with "ICOLINE"
    // when MenuSupport.IcoLineSkin is empty.
    const TsDividerSpan span = DividerSpan(image.Width(), kDefaultGlyphSize.width(),
                                           IconColumnShown(model, icoLine.empty() ? "ICOLINE" : icoLine), Metrics());
    const TRect line{span.Left, 0, span.Right, image.Height()};
    if (RectIsEmpty(line))
        return;
    const int section = GetSkinIndex(model, kDividerSection);
    // A missing "DIVIDERV" section gives index -1, which the validity check rejects along with a
    // missing mask.
    const int maskIndex = section >= 0 ? GetMaskIndex(model, section, kDividerSection, "BORDERSMASK") : -1;
    if (IsValidImgIndex(model, maskIndex)) {
        const TsMaskData& mask = model.ma[std::size_t(maskIndex)];
        PaintSkinMask(image, line, ItselfAsBackdrop(image), UseBackdrop::Yes, 0, mask, MaskPicture(model, mask));
        return;
    }
    // Without the mask, a one-pixel line in the button-shadow colour is drawn along the item's top
    // row.
    FillSolid(image, {line.Left, 0, line.Right, 1}, ResolveSkinColor(framework::clBtnShadow));
}

void TsSkinableMenus::PaintCaptionItem(Bitmap32& image, const QString& title, const Bitmap32& back, TPoint at) {
    const TsSkinModel& model = *Model();
    const TsMenuMetrics metrics = Metrics();
    CopyBlock(image, 0, 0, back, RectAt(at.X, at.Y, image.Width(), image.Height()));
    std::string_view name = kCaptionSection;
    int index = GetSkinIndex(model, name);
    // A skin without "MENUCAPTION" uses its "TOOLBAR" section.
    if (index < 0) {
        name = kCaptionFallback;
        index = GetSkinIndex(model, name);
    }
    // The band is inset 1 pixel at the top, bottom and right, and ExtraWidth+1 at the left.
    const TRect band{metrics.ExtraWidth + 1, 1, image.Width() - 1, image.Height() - 1};
    // With neither section, or an empty band, the band stays the menu's picture.
    if (index >= 0 && !RectIsEmpty(band)) {
        Bitmap32 part;
        if (part.SetSize(WidthOf(band), HeightOf(band))) {
            PaintSectionOnBitmap(model, part, {name, {}, &image, {band.Left, band.Top}, kTransparentKey, 0});
            CopyBlock(image, band.Left, band.Top, part, RectOf(part));
        }
    }
    TsCanvas canvas{image, CaptionFont, model.Palette[PaletteEntry::pcLabelText]};
    // With Margin 2, the title keeps 4 pixels from the top and from the bottom.
    const int inset = metrics.Margin + 2;
    // The title always uses look 0 and CaptionFont. The index may be -1 when the skin has neither
    // section.
    WriteSectionText(canvas, WithoutMnemonics(title), true, model, 0, index,
                     DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX, {0, inset, image.Width(), image.Height() - inset});
}

} // namespace skin
