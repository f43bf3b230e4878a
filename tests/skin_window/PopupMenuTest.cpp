// Skinned popup menus on real menus: the main window's system menu measured by the menu formulas
// and grabbed (the icon column, the hot item, the disabled Restore 60 per cent background, the
// symbols, the corners cut from the window), its golden picture, AlphaBlend as the window's
// opacity, the MenuBackground cache, SkinnedPopups off, Qt's own edit menu, caption items and
// check marks, and the skin border width.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

#include "FrameTestSupport.h"
#include "framework/core/SkinCommand.h"
#include "skin/data/sSkinCommands.h"
#include "framework/widgets/SystemMetrics.h"
#include "skin/render/sSkinnedText.h"
#include "skin/window/frame/sSkinProviderSysMenu.h"
#include "skin/window/sSkinMenus.h"
#include "tests/support/GoldenImages.h"

namespace skin::testing {
namespace {

// The point, in form coordinates, where each test opens its menus.
const QPoint kTitle(250, 29);
constexpr std::uint32_t kMenuFace = 0xFFF7F8F9;    // MAINMENU's colour
constexpr std::uint32_t kIconColumn = 0xFFE9ECEF;  // ICOLINE's colour
constexpr std::uint32_t kHotItem = 0xFF4F74A0;     // MENUITEM's hot colour
constexpr int kBorder = 3;                         // the painter's BorderWidth: the items' inset
constexpr int kCheckRoom = 12;                     // what the platform adds to an owner-drawn item

// The menu painter of the run's main manager, whose options and cache the tests read.
TsSkinableMenus& Painter() { return TsSkinableMenus::Of(MainManager()); }

// Plain ARGB rather than Grab's premultiplied format, so pixels compare directly with the skin's
// opaque colours.
QImage Shot(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

void Hover(QMenu& menu, QPoint at) {
    // A synthetic move at the item's centre, followed by a synchronous repaint, so the next Shot
    // already shows the hot item.
    QMouseEvent move(QEvent::MouseMove, at, menu.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &move);
    menu.repaint();
}

// The text width the formulas measure with: the menu font as skin text is drawn.
int MeasuredText(const QString& text) {
    const QFontMetrics metrics(SkinTextFont(framework::MenuFont()));
    // The 800-pixel box with word breaking and tab expansion matches how skin text is laid out, so
    // the width agrees with what the menu formulas measure.
    return metrics.boundingRect(QRect(0, 0, 800, 0), QtTextFlags(DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP), text).width();
}

struct OpenSystemMenu {
    // Members are initialised in declaration order: provider needs the form and menu needs the
    // provider, so this order must be kept.
    std::unique_ptr<framework::TForm> form = ShowMainLikeForm();
    TsSkinProvider& provider = ProviderOf(*form);
    TsSystemMenu& menu = provider.SystemMenu();
    OpenSystemMenu() {
        // The form is activated and settled before the menu is shown, and settled again so the
        // menu is laid out and painted before any test reads it.
        form->activateWindow();
        Settle();
        provider.ShowSystemMenu(form->mapToGlobal(kTitle));
        Settle();
    }
    // Hiding the menu also lets the painter drop its cached background, as the cache test checks.
    ~OpenSystemMenu() { menu.hide(); }
    QRect Row(const char* name) const { return menu.actionGeometry(menu.Item(QString::fromLatin1(name))); }
};

TEST(PopupMenus, TheSystemMenuIsMeasuredByTheMenuFormulas) {
    OpenSystemMenu m;
    ASSERT_TRUE(m.menu.isVisible());
    ASSERT_TRUE(TsSkinableMenus::IsSkinned(&m.menu));
    int widest = 0;
    int y = kBorder;
    // The empty name stands for the divider, which the loop takes as action 5 of the menu.
    for (const char* name : {"vlIR", "vlIM", "vlIS", "", "vlIC"}) {
        const bool divider = *name == '\0';
        QAction* action = divider ? m.menu.actions().at(5) : m.menu.Item(QString::fromLatin1(name));
        ASSERT_TRUE(action->isVisible()) << name;
        const QRect row = m.menu.actionGeometry(action);
        // Rows are stacked from the border down with no gap: each row must start where the
        // previous one ended.
        EXPECT_EQ(row.top(), y) << name;
        EXPECT_EQ(row.left(), kBorder) << name;
        // max(text 13, glyph 16) + 2 x Margin + 2; a divider 2.
        EXPECT_EQ(row.height(), divider ? 2 : 22) << name;
        y += row.height();
        if (!divider) {
            QString text = action->text().remove(QLatin1Char('&'));
            if (!action->shortcut().isEmpty())
                text += action->shortcut().toString(QKeySequence::NativeText);
            // Text plus two 16-pixel glyphs, three 2-pixel margins and an 8-pixel spacing; for
            // example a 40-pixel text gives 86.
            widest = std::max(widest, MeasuredText(text) + 2 * 16 + 3 * 2 + 8);
        }
    }
    // The widest item with the platform's check room, the shortcut inside it; the border around.
    EXPECT_EQ(m.Row("vlIM").width(), widest + kCheckRoom);
    EXPECT_EQ(m.menu.width(), widest + kCheckRoom + 2 * kBorder);
    // Rows plus the border below; y already includes the border above.
    EXPECT_EQ(m.menu.height(), y + kBorder);
}

TEST(PopupMenus, TheGrabbedSystemMenu) {
    OpenSystemMenu m;
    const QRect move = m.Row("vlIM");
    const int middle = move.center().y();
    // Twelve pixels in from the row's right edge, clear of any text or symbol.
    const int right = move.right() - 12;
    const QImage rest = Shot(m.menu);
    // The icon column: ICOLINE from the border, IconColumnWidth (26) wide; the menu's face beside.
    EXPECT_EQ(rest.pixel(kBorder + 3, middle), kIconColumn);
    // One pixel past the 26-pixel icon column, where the menu's own face begins.
    EXPECT_EQ(rest.pixel(kBorder + 26 + 1, middle), kMenuFace);
    EXPECT_EQ(rest.pixel(right, middle), kMenuFace);

    // The caption-button symbols: Restore and Close have one in the icon column, Move none.
    auto inkInColumn = [&](const QImage& image, const QRect& row) {
        // Counts pixels in the column that differ from the row's top-left column pixel; a row
        // without a symbol counts zero.
        int ink = 0;
        for (int py = row.top(); py <= row.bottom(); ++py)
            for (int px = kBorder + 1; px < kBorder + 24; ++px)
                ink += image.pixel(px, py) != image.pixel(kBorder + 1, row.top());
        return ink;
    };
    EXPECT_GT(inkInColumn(rest, m.Row("vlIR")), 10);
    EXPECT_EQ(inkInColumn(rest, move), 0);
    EXPECT_GT(inkInColumn(rest, m.Row("vlIC")), 10);

    // Under the pointer Move turns to MENUITEM's hot look, with white text.
    Hover(m.menu, move.center());
    const QImage hot = Shot(m.menu);
    EXPECT_EQ(hot.pixel(right, middle), kHotItem);
    int light = 0;
    // Scans from the text start (glyph 16 plus two margins plus spacing is 28) for near-white
    // pixels, which only the hot item's text should give.
    for (int px = move.left() + 28; px < move.left() + 60; ++px)
        light += qRed(hot.pixel(px, middle)) > 0xF0 && qGreen(hot.pixel(px, middle)) > 0xF0 && qBlue(hot.pixel(px, middle)) > 0xF0;
    EXPECT_GT(light, 0);


    // Disabled Restore: every pixel 60 per cent the menu's picture, 40 per cent the item.
    const QRect restore = m.Row("vlIR");
    // Taken while the menu is still open, so it is the same cached picture Restore was painted
    // over.
    const Bitmap32* back = Painter().MenuBackground(&m.menu);
    ASSERT_NE(back, nullptr);
    // The disabled Restore was already grabbed in rest; enabling it here gives the plain item to
    // compare against.
    m.menu.Item(QStringLiteral("vlIR"))->setEnabled(true);
    m.menu.repaint();
    const QImage enabled = Shot(m.menu);
    int differing = 0;
    for (int py = restore.top(); py <= restore.bottom(); ++py)
        for (int px = restore.left(); px <= restore.right(); ++px) {
            const std::uint32_t b = back->At(px, py), item = enabled.pixel(px, py), got = rest.pixel(px, py);
            for (int shift : {0, 8, 16}) {
                const double src = (b >> shift) & 0xFF, dst = (item >> shift) & 0xFF;
                // Each channel is 60 per cent background and 40 per cent item; for example
                // background 200 and item 100 give 200 − 40 = 160.
                const auto expected = std::uint32_t(std::nearbyint(src - (src - dst) * 0.4));
                ASSERT_EQ((got >> shift) & 0xFF, expected) << px << "," << py;
            }
            differing += got != item;
        }
    EXPECT_GT(differing, 10) << "the enabled caption is darker than the disabled one";

    // The corners' key pixels are cut from the window.
    const QRegion shape = m.menu.mask();
    const int w = m.menu.width(), h = m.menu.height();
    // Every corner pixel must lie outside the mask while edge midpoints and the border's inner
    // corner stay inside it.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(w / 2, 0), QPoint(kBorder, kBorder), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
}

TEST(PopupMenus, GoldenPictureOfTheSystemMenu) {
    OpenSystemMenu m;
    // The hot Move item is part of the golden picture, so the hover has to happen before the grab.
    Hover(m.menu, m.Row("vlIM").center());
    // What is seen: the window's shape leaves the cut corners transparent.
    const QImage shot = Shot(m.menu);
    Bitmap32 picture(shot.width(), shot.height());
    const QRegion shape = m.menu.mask();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            picture.At(x, y) = shape.contains(QPoint(x, y)) ? shot.pixel(x, y) : 0u;
    // An empty string means the picture matched the golden one.
    EXPECT_EQ(testing_support::CompareWithGolden(picture, "skin_window", "system_menu"), "");
}

TEST(PopupMenus, AlphaBlendIsTheMenuWindowsOpacity) {
    TsSkinManager& manager = MainManager();
    struct Case {
        int AlphaBlend;
        double Opacity;
    };
    for (const Case c : {Case{200, 200.0 / 255.0}, Case{255, 1.0}}) {
        // Set before the menu opens, since the opacity is taken when the menu is shown.
        manager.MenuSupport.AlphaBlend = c.AlphaBlend;
        OpenSystemMenu m;
        EXPECT_NEAR(m.menu.windowOpacity(), c.Opacity, 0.002) << c.AlphaBlend;
    }
    // Put back to 255 so later tests open opaque menus.
    manager.MenuSupport.AlphaBlend = 255;
    // 200/255 is about 0.784, which the 0.002 tolerance above allows for.
    EXPECT_NEAR(200.0 / 255.0, 0.784, 0.001);
}

TEST(PopupMenus, TheMenuPictureIsCachedUntilAMenuCloses) {
    OpenSystemMenu m;
    // Opening the menu has cached at least one background.
    ASSERT_GE(Painter().CachedBackgrounds(), 1u);
    const Bitmap32* first = Painter().MenuBackground(&m.menu);
    m.menu.repaint();
    EXPECT_EQ(Painter().MenuBackground(&m.menu), first) << "painted again from the same picture";
    m.menu.hide();
    // Closing the last open menu empties the cache.
    EXPECT_EQ(Painter().CachedBackgrounds(), 0u);
}

TEST(PopupMenus, WithoutSkinnedPopupsTheSystemMenuIsQts) {
    TsSkinManager& manager = MainManager();
    // The inner scope closes this menu before the option is turned back on; the reset also keeps
    // later tests on skinned popups.
    manager.SetSkinnedPopups(false);
    {
        OpenSystemMenu m;
        EXPECT_TRUE(m.menu.isVisible());
        EXPECT_FALSE(TsSkinableMenus::IsSkinned(&m.menu));
    }
    manager.SetSkinnedPopups(true);
    OpenSystemMenu m;
    EXPECT_TRUE(TsSkinableMenus::IsSkinned(&m.menu));
}

TEST(PopupMenus, QtsOwnEditMenuIsSkinnedWithItsShortcutsInsideTheItems) {
    const auto form = ShowMainLikeForm();
    auto* edit = new QLineEdit(form->client());
    edit->setText(QStringLiteral("text"));
    edit->show();
    // The caller owns the menu Qt creates, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    menu->popup(form->mapToGlobal(kTitle));
    Settle();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(TsSkinableMenus::IsSkinned(menu.get())) << "the window hook gives every popup its handler";
    EXPECT_EQ(framework::SendSkinCommand(menu.get(), SKC_IS_SKINNED), 1);
    int widest = 0;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator()) {
            QString text = action->text().remove(QLatin1Char('&'));
            text.replace(QLatin1Char('\t'), QString());
            // A shortcut is appended only when the text has none after a tab, so no shortcut is
            // counted twice.
            if (!action->text().contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
                text += action->shortcut().toString(QKeySequence::NativeText);
            // 46 is the same glyph, margin and spacing sum as the system menu's 2 × 16 + 3 × 2 +
            // 8.
            widest = std::max(widest, MeasuredText(text) + 46);
        }
    // The shortcut sits inside the item's own measured width, so the menu is only that plus check
    // room and borders.
    EXPECT_EQ(menu->width(), widest + kCheckRoom + 2 * kBorder) << "no column of Qt's own for the shortcuts";
    menu->hide();
}

TEST(PopupMenus, CaptionItemsDividersAndCheckMarks) {
    const auto form = ShowMainLikeForm();
    QMenu menu(form.get());
    QAction* caption = menu.addAction(QStringLiteral("-Files-"));
    QAction* section = menu.addSection(QStringLiteral("Recent"));
    QAction* untitled = menu.addAction(QStringLiteral("--"));
    QAction* wrap = menu.addAction(QStringLiteral("Wrap"));
    wrap->setCheckable(true);
    wrap->setChecked(true);
    QAction* plain = menu.addAction(QStringLiteral("Plain"));
    QAction* dash = menu.addAction(QStringLiteral("-"));
    menu.addAction(QStringLiteral("Last"));
    menu.popup(form->mapToGlobal(kTitle));
    Settle();
    ASSERT_TRUE(TsSkinableMenus::IsSkinned(&menu));
    const int textHeight = QFontMetrics(SkinTextFont(framework::MenuFont())).height();

    // Caption items: text + 2 x Margin + 3; a text of "-" and a separator: 2.
    EXPECT_EQ(menu.actionGeometry(caption).height(), textHeight + 7);
    EXPECT_EQ(menu.actionGeometry(section).height(), textHeight + 7);
    EXPECT_EQ(menu.actionGeometry(untitled).height(), textHeight + 7);
    // A lone "-" is a divider, 2 pixels high.
    EXPECT_EQ(menu.actionGeometry(dash).height(), 2);
    const QImage shot = Shot(menu);
    // The caption band is MENUCAPTION's colour; the check mark is drawn where the plain item has
    // only the icon column.
    EXPECT_EQ(shot.pixel(kBorder + 2, menu.actionGeometry(caption).center().y()), 0xFFE9ECEF);
    auto ink = [&](QAction* action) {
        const QRect row = menu.actionGeometry(action);
        int count = 0;
        for (int py = row.top(); py <= row.bottom(); ++py)
            for (int px = kBorder + 4; px < kBorder + 22; ++px)
                count += shot.pixel(px, py) != kIconColumn;
        return count;
    };
    EXPECT_GT(ink(wrap), 10);
    EXPECT_EQ(ink(plain), 0);
    menu.hide();
}

TEST(PopupMenus, SkinBorderWidthFromTheMainMenuMask) {
    const std::string line = "BORDERSMASK=^0190,0284,0199,0293,0003,0003,0003,0003,1,0,1,3";
    struct Case {
        const char* Name;
        std::string Replacement;
        int Expected;
    };
    const Case cases[] = {
        {"as drawn", line, 3},
        {"width 0", "BORDERSMASK=^0190,0284,0199,0293,0003,0003,0003,0003,1,0,1,0", 3},
        {"width 5", "BORDERSMASK=^0190,0284,0199,0293,0003,0003,0003,0003,1,0,1,5", 5},
        {"no mask", "", 0},
    };
    for (const Case& c : cases) {
        ScopedSkin skin([&](std::string options) {
            const std::size_t at = options.find(line);
            EXPECT_NE(at, std::string::npos);
            // The EXPECT_NE fails the case when the internal skin no longer has this exact line;
            // an empty replacement leaves an empty line instead.
            return options.replace(at, line.size(), c.Replacement);
        });
        TsSkinableMenus& painter = TsSkinableMenus::Of(skin.Manager());
        // -1 until the width is first asked for; EffectiveSkinBorderWidth then stores its answer
        // in SkinBorderWidth.
        EXPECT_EQ(painter.SkinBorderWidth, -1) << c.Name;
        // Per the cases, a last field of 0 still yields 3, 5 yields 5, and a skin with no mask
        // line yields 0.
        EXPECT_EQ(painter.EffectiveSkinBorderWidth(), c.Expected) << c.Name;
        EXPECT_EQ(painter.SkinBorderWidth, c.Expected) << c.Name << ": kept until the next skin";
    }
}

} // namespace
} // namespace skin::testing
