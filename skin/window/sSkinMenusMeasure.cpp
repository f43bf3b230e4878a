// The menu items' formulas.
#include "skin/window/sSkinMenusMeasure.h"

#include <algorithm>

namespace skin {
namespace {

// The dash marks both a divider ("-") and a caption item ("-Title-"), as MenuItemTypeOf tests.
constexpr QChar kDash = QLatin1Char('-');
constexpr QChar kTab = QLatin1Char('\t');
constexpr QChar kMnemonic = QLatin1Char('&');
// The check mark sits this far in from the item's left edge, before the margin.
constexpr int kCheckMarkLeft = 2;
// The system-menu symbols: 4 pixels in, 14 wider than they are high.
constexpr int kSymbolLeft = 4;
constexpr int kSymbolExtraWidth = 14;

} // namespace

// Never yields smTopLine. "--" passes the length test and is a caption item with an empty title.
TsMenuItemType MenuItemTypeOf(const QString& caption) {
    if (caption == QStringLiteral("-"))
        return TsMenuItemType::smDivider;
    if (caption.size() > 1 && caption.startsWith(kDash) && caption.endsWith(kDash))
        return TsMenuItemType::smCaption;
    return TsMenuItemType::smNormal;
}

QString CaptionItemTitle(const QString& caption) {
    if (MenuItemTypeOf(caption) != TsMenuItemType::smCaption)
        return caption;
    // mid(1, size - 2) drops one dash at each end: "-File-" (6 characters) gives mid(1, 4) =
    // "File".
    return caption.mid(1, caption.size() - 2);
}

TsItemTexts SplitItemText(const QString& text) {
    const qsizetype tab = text.indexOf(kTab);
    if (tab < 0)
        return {text, QString()};
    // The first tab splits the text, and any later tab stays in the right-hand text:
    // "Open\tCtrl+O" gives {"Open", "Ctrl+O"}.
    return {text.left(tab), text.mid(tab + 1)};
}

QString WithoutMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping to the next character keeps it literally, so "&&" keeps one "&" and "&File"
        // gives "File". A lone "&" at the end has nothing after it and is dropped.
        if (text[i] == kMnemonic && i + 1 < text.size())
            ++i;
        else if (text[i] == kMnemonic)
            continue;
        plain.append(text[i]);
    }
    return plain;
}

QSize MeasureMenuItem(const TsMenuItemInput& item, const TsMenuMetrics& metrics) {
    const int extra = item.FirstColumn ? metrics.ExtraWidth : 0;
    // The glyph width counts twice. Text 100 wide, glyph 16, Margin 2, Spacing 8, no extra: 100 +
    // 32 + 6 + 8 + 0 = 146.
    const int width = item.Text.width() + 2 * item.Glyph.width() + 3 * metrics.Margin + metrics.Spacing + extra;
    switch (item.Type) {
    case TsMenuItemType::smDivider: return {width, kDividerHeight};
    // A caption item's height ignores the glyph.
    case TsMenuItemType::smCaption: return {width, item.Text.height() + 2 * metrics.Margin + 3};
    // Normal and top-line items: text 15 high, glyph 16, Margin 2 give max(15, 16) + 4 + 2 = 22.
    default: return {width, std::max(item.Text.height(), item.Glyph.height()) + 2 * metrics.Margin + 2};
    }
}

int IconColumnWidth(const TsMenuMetrics& metrics, int glyphWidth) { return metrics.Margin + glyphWidth + metrics.Spacing; }

TRect MenuTextRect(QSize image, int glyphWidth, const TsMenuMetrics& metrics) {
    // A glyph 16 wide with Margin 2 and Spacing 8 puts the text's left at 16 + 4 + 8 = 28. The
    // rect runs to the image's right edge and stops Margin above its bottom.
    return {glyphWidth + 2 * metrics.Margin + metrics.Spacing, 1 + metrics.Margin, image.width(),
            image.height() - metrics.Margin};
}

TRect MenuSymbolRect(int itemHeight, int symbolHeight) {
    // Integer division rounds an odd difference down. Item 22 and symbol 13 give top 4 and the
    // rect {4, 4, 27, 17}.
    const int top = (itemHeight - symbolHeight) / 2;
    return {kSymbolLeft, top, symbolHeight + kSymbolExtraWidth, top + symbolHeight};
}

TPoint CheckMarkPoint(int itemHeight, QSize cell, const TsMenuMetrics& metrics) {
    // Item 22 and cell 16 give y = 3. x is 2 + Margin, so 4 with the default metrics.
    return {kCheckMarkLeft + metrics.Margin, (itemHeight - cell.height()) / 2};
}

TsDividerSpan DividerSpan(int itemWidth, int glyphWidth, bool iconColumn, const TsMenuMetrics& metrics) {
    const int e = metrics.ExtraWidth;
    if (iconColumn)
        return {std::max(e + metrics.Margin + metrics.Spacing, e + IconColumnWidth(metrics, glyphWidth) + 2),
                itemWidth - (e + 2 * metrics.Margin + metrics.Spacing)};
    // Without an icon column the left is at least 2 past the extra width. Margin 2 gives left 2
    // and right itemWidth − 4.
    return {std::max(e + metrics.Margin, e + 2), itemWidth - (e + 2 * metrics.Margin)};
}

} // namespace skin
