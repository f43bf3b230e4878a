// The layout of a skinned popup menu's items as pure functions: an item's kind from its caption,
// its measured size, the icon column, where its text, its check mark, a system-menu symbol and a
// divider's line go. The painter (sSkinMenus) and the menu style measure and paint by these.
//
//   item image:  | Margin | glyph | Margin | Spacing | caption ...        shortcut | 8 |
//                |<------ IconColumnWidth ------>|
//   width  = text + 2 x glyph + 3 x Margin + Spacing (+ the extra line's width in the first column)
//   height = max(text, glyph) + 2 x Margin + 2; a divider 2; a caption item text + 2 x Margin + 3
#pragma once

#include <QSize>
#include <QString>

#include "skin/pixels/SkinTypes.h"

namespace skin {

enum class TsMenuItemType { smCaption, smDivider, smNormal, smTopLine };

// "-" is a divider; a longer caption that begins and ends with "-" a caption item; any other a
// normal item.
TsMenuItemType MenuItemTypeOf(const QString& caption);
// A caption item's title: the caption without its enclosing dashes.
QString CaptionItemTitle(const QString& caption);

// The caption as a menu item shows it: the part before a tab, and the right-hand text after it
// (a shortcut's text).
struct TsItemTexts {
    QString Caption;
    QString RightText;
};
TsItemTexts SplitItemText(const QString& text);
// Mnemonic marks taken out ("&&" stays one "&"): menus show no underlined letters.
QString WithoutMnemonics(const QString& text);

// The painter's published sizes.
struct TsMenuMetrics {
    int Margin = 2;
    int Spacing = 8;
    int BorderWidth = 3;
    int ExtraWidth = 0; // the extra line beside the first column (0 without one)
};

inline constexpr int kDividerHeight = 2;
// The glyph size of an item without a picture of its own.
inline constexpr QSize kDefaultGlyphSize{16, 16};
// Right-hand texts and shortcuts end this far from the item's right edge.
inline constexpr int kRightTextGap = 8;

struct TsMenuItemInput {
    TsMenuItemType Type = TsMenuItemType::smNormal;
    QSize Text;  // the measured text: caption and shortcut; "-" + title + "-" for a caption item
    QSize Glyph = kDefaultGlyphSize;
    bool FirstColumn = true;
};
QSize MeasureMenuItem(const TsMenuItemInput& item, const TsMenuMetrics& metrics);

int IconColumnWidth(const TsMenuMetrics& metrics, int glyphWidth);

// In an item image of the given size: where the caption is written (single line, centred
// vertically) and where the right-hand text ends.
TRect MenuTextRect(QSize image, int glyphWidth, const TsMenuMetrics& metrics);
// A system-menu symbol's rectangle for a symbol text symbolHeight high.
TRect MenuSymbolRect(int itemHeight, int symbolHeight);
// Where a check-mark cell goes.
TPoint CheckMarkPoint(int itemHeight, QSize cell, const TsMenuMetrics& metrics);
// A divider's line from Left to Right; iconColumn: the skin has a visible icon column.
struct TsDividerSpan {
    int Left = 0;
    int Right = 0;
};
TsDividerSpan DividerSpan(int itemWidth, int glyphWidth, bool iconColumn, const TsMenuMetrics& metrics);

} // namespace skin
