// The menu items' formulas on their own: kinds by caption, measured sizes (text, glyphs, margins,
// the extra line of the first column), the text, symbol and divider places.
#include <gtest/gtest.h>

#include "skin/window/sSkinMenusMeasure.h"

namespace skin {
namespace {

TEST(MenuLayout, ItemKindsFollowTheCaption) {
    struct Case {
        const char* Caption;
        TsMenuItemType Type;
        const char* Title;
    };
    const Case cases[] = {
        {"-", TsMenuItemType::smDivider, "-"},
        {"--", TsMenuItemType::smCaption, ""},
        {"-Files-", TsMenuItemType::smCaption, "Files"},
        {"-Files", TsMenuItemType::smNormal, "-Files"},
        {"Files-", TsMenuItemType::smNormal, "Files-"},
        {"", TsMenuItemType::smNormal, ""},
        {"&Close", TsMenuItemType::smNormal, "&Close"},
    };
    for (const Case& c : cases) {
        const QString caption = QString::fromLatin1(c.Caption);
        EXPECT_EQ(MenuItemTypeOf(caption), c.Type) << c.Caption;
        EXPECT_EQ(CaptionItemTitle(caption), QString::fromLatin1(c.Title)) << c.Caption;
    }
}

TEST(MenuLayout, TextsSplitAtTheTabAndLoseTheirMnemonics) {
    const TsItemTexts close = SplitItemText(QStringLiteral("&Close\tAlt+F4"));
    EXPECT_EQ(close.Caption, QStringLiteral("&Close"));
    EXPECT_EQ(close.RightText, QStringLiteral("Alt+F4"));
    EXPECT_TRUE(SplitItemText(QStringLiteral("Move")).RightText.isEmpty());
    EXPECT_EQ(WithoutMnemonics(QStringLiteral("Mi&nimize")), QStringLiteral("Minimize"));
    EXPECT_EQ(WithoutMnemonics(QStringLiteral("Save && &quit&")), QStringLiteral("Save & quit"));
}

TEST(MenuLayout, MeasuredSizes) {
    const TsMenuMetrics plain; // Margin 2, Spacing 8
    TsMenuMetrics wide;
    wide.Margin = 3;
    wide.Spacing = 5;
    wide.ExtraWidth = 32;
    struct Case {
        const char* Name;
        TsMenuItemInput Item;
        const TsMenuMetrics& Metrics;
        QSize Size;
    };
    using T = TsMenuItemType;
    const Case cases[] = {
        // width: text + 2 x glyph + 3 x Margin + Spacing; height: max(text, glyph) + 2 x Margin + 2
        {"normal", {T::smNormal, {40, 13}}, plain, {40 + 32 + 6 + 8, 16 + 4 + 2}},
        {"tall text", {T::smNormal, {40, 20}}, plain, {86, 20 + 4 + 2}},
        {"large glyph", {T::smNormal, {40, 13}, {24, 24}}, plain, {40 + 48 + 6 + 8, 24 + 6}},
        {"divider", {T::smDivider, {0, 13}}, plain, {46, 2}},
        {"caption", {T::smCaption, {30, 13}}, plain, {30 + 46, 13 + 4 + 3}},
        {"other margins", {T::smNormal, {40, 13}}, wide, {40 + 32 + 9 + 5 + 32, 16 + 6 + 2}},
        {"second column: no extra line", {T::smNormal, {40, 13}, {16, 16}, false}, wide, {40 + 32 + 9 + 5, 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeasureMenuItem(c.Item, c.Metrics), c.Size) << c.Name;
    EXPECT_EQ(IconColumnWidth(plain, 16), 26);
}

TEST(MenuLayout, PlacesInAnItem) {
    const TsMenuMetrics metrics;
    // Caption after glyph + 2 x Margin + Spacing, one pixel down, Margin off top and bottom.
    EXPECT_EQ(MenuTextRect({120, 22}, 16, metrics), (TRect{28, 3, 120, 20}));
    // Symbols: 4 in, centred vertically, 14 wider than high.
    EXPECT_EQ(MenuSymbolRect(22, 15), (TRect{4, 3, 29, 18}));
    EXPECT_EQ(CheckMarkPoint(22, {12, 12}, metrics), (TPoint{4, 5}));
    // Dividers start after the icon column when the skin shows one.
    struct Span {
        bool IconColumn;
        int Extra;
        int Left, Right;
    };
    const Span spans[] = {{true, 0, 28, 108}, {false, 0, 2, 116}, {true, 32, 60, 76}, {false, 32, 34, 84}};
    for (const Span& s : spans) {
        TsMenuMetrics m;
        m.ExtraWidth = s.Extra;
        const TsDividerSpan span = DividerSpan(120, 16, s.IconColumn, m);
        EXPECT_EQ(span.Left, s.Left) << s.IconColumn << " " << s.Extra;
        EXPECT_EQ(span.Right, s.Right) << s.IconColumn << " " << s.Extra;
    }
}

} // namespace
} // namespace skin
