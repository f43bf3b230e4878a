// Class names and platform classes, colours and metrics, key mapping, fonts, and the standard
// controls' own behaviour (memo line list, report columns, status panels, pages).
#include "framework/widgets/ComCtrls.h"
#include "framework/widgets/ControlClasses.h"
#include "framework/widgets/Fonts.h"
#include "framework/widgets/Graphics.h"
#include "framework/widgets/QtText.h"
#include "framework/widgets/StdCtrls.h"
#include "framework/widgets/SystemMetrics.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sLabel.h"
#include "skin/controls/sMemo.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/UrlRecorder.h"

#include <QComboBox>
#include <QScrollBar>
#include <QDialog>
#include <QFontDatabase>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace framework;

// Each case pairs a widget with the framework class name, the platform window class and whether it
// is windowless; the name is streamed after the second and third checks because the first check
// already prints it on failure.
TEST(ControlClassesTest, FrameworkAndPlatformClassNames) {
    struct Case {
        std::unique_ptr<QWidget> widget;
        const char* className;
        const char* platformClass;
        bool windowless;
    };
    // The two labels and the gauge are the windowless cases, and the gauge is the only case with
    // an empty platform class; Qt's own combo box, tab bar and dialog get platform classes too, so
    // the mapping is not limited to framework types.
    Case cases[] = {
        {std::make_unique<TButton>(), "TButton", "button", false},
        {std::make_unique<skin::TsButton>(), "TsButton", "button", false},
        {std::make_unique<TEdit>(), "TEdit", "edit", false},
        {std::make_unique<skin::TsMemo>(), "TsMemo", "edit", false},
        {std::make_unique<TLabel>(), "TLabel", "static", true},
        {std::make_unique<skin::TsWebLabel>(), "TsWebLabel", "static", true},
        {std::make_unique<TListView>(), "TListView", "syslistview32", false},
        {std::make_unique<skin::TsGauge>(), "TsGauge", "", true},
        {std::make_unique<QComboBox>(), "QComboBox", "combobox", false},
        {std::make_unique<QTabBar>(), "QTabBar", "systabcontrol32", false},
        {std::make_unique<QDialog>(), "QDialog", "#32770", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassName(c.widget.get()), QString::fromLatin1(c.className));
        EXPECT_EQ(PlatformClassName(c.widget.get()), QString::fromLatin1(c.platformClass)) << c.className;
        EXPECT_EQ(IsWindowless(c.widget.get()), c.windowless) << c.className;
    }
    // InheritsClass matches by class name through the ancestry: the skinned button counts as a
    // TButton but not as a TEdit.
    skin::TsButton button;
    EXPECT_TRUE(InheritsClass(&button, QStringLiteral("TButton")));
    EXPECT_FALSE(InheritsClass(&button, QStringLiteral("TEdit")));
}

// TColor keeps red in its low byte, as the last two checks show: clBlue resolves to 0xFF0000 yet
// becomes QColor(0, 0, 255), and QColor(0x11, 0x22, 0x33) comes back as 0x332211.
TEST(GraphicsTest, SystemColoursResolveToTheUsualValues) {
    struct Case {
        TColor color;
        TColor rgb;
    };
    // The system colours resolve through a fixed table, so the expected values hold on any
    // desktop; the last two cases cover a plain colour whose top byte is dropped and a system
    // value with no entry, which resolves to black.
    const Case cases[] = {
        {clBtnFace, TColor{0xF0F0F0}}, {clWindow, TColor{0xFFFFFF}}, {clWindowText, TColor{0x000000}}, {clHighlight, TColor{0xD77800}},
        {clBtnShadow, TColor{0xA0A0A0}}, {clGrayText, TColor{0x6D6D6D}}, {clInfoBk, TColor{0xE1FFFF}},
        {clBlue, TColor{0xFF0000}}, {clMaroon, TColor{0x000080}},
        {TColor{0x12345678}, TColor{0x345678}}, // no system flag: the low 24 bits
        {TColor{0xFF0000FF}, TColor{0x000000}}, // an index past the table
    };
    // The hex dump of the raw bits names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(ResolveColor(c.color), c.rgb) << std::hex << ColorBits(c.color);
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(FromQColor(QColor(0x11, 0x22, 0x33)), TColor{0x332211});
}

// The metrics are fixed values rather than the desktop's, except the screen width, which can only
// be checked to be positive.
TEST(SystemMetricsTest, UsualValues) {
    struct Case {
        SystemMetric metric;
        int value;
    };
    const Case cases[] = {{SM_CXVSCROLL, 17}, {SM_CYCAPTION, 23}, {SM_CXFRAME, 4}, {SM_CXDLGFRAME, 3},
                          {SM_CXEDGE, 2},     {SM_CXSMICON, 16},  {SM_CYMENU, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.metric), c.value) << c.metric;
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}

// Letters and digits map to their ASCII codes (Key_A to 0x41, Key_5 to 0x35), F2 to 0x71, and a
// key with no virtual code to 0.
TEST(ControlsTest, VirtualKeysAndShiftState) {
    struct Case {
        int qtKey;
        unsigned short vk;
    };
    const Case cases[] = {{Qt::Key_A, 0x41}, {Qt::Key_Z, 0x5A}, {Qt::Key_5, 0x35}, {Qt::Key_Up, VK_UP},
                          {Qt::Key_Down, VK_DOWN}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_F2, 0x71},
                          {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_unknown, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.qtKey), c.vk) << c.qtKey;
    // Qt's modifier flags combine into the framework's shift state set, Ctrl and Shift together
    // here.
    EXPECT_EQ(ShiftStateOf(Qt::ControlModifier | Qt::ShiftModifier), TShiftState(ssCtrl) | ssShift);
}

// Needs the four faces installed on the machine; the message after the count names the package
// that supplies them.
TEST(FontsTest, WineFacesRegisterAndAMissingFolderFallsBack) {
    const FontRegistration found = RegisterSystemFonts();
    EXPECT_EQ(found.registered.size(), 4) << "fonts-wine installed?";
    EXPECT_TRUE(found.missing.isEmpty());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));

    // A folder that does not exist registers nothing and reports every face as missing, in the
    // fixed order of the list.
    const FontRegistration none = RegisterSystemFonts(QStringLiteral("/nonexistent-font-folder"));
    EXPECT_TRUE(none.registered.isEmpty());
    EXPECT_EQ(none.missing, (QStringList{"Tahoma", "Tahoma Bold", "Webdings", "MS Sans Serif"}));
    // Removes the substitutions left for these family names, so later tests in the same process do
    // not resolve those families through them.
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
    QFont::removeSubstitutions(QStringLiteral("Webdings"));
    QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
}

// The widgets hold QString while the framework keeps code page 1251 bytes; ToQString and
// FromQString convert across in both directions, and Cp1251Literal turns a source literal into
// those same bytes.
TEST(QtTextTest, Windows1251CrossesTheWidgetBoundaryBothWays) {
    const std::string bytes = "\xCF\xE0\xF0\xF1\xE8\xEC: \xB9 1"; // "Парсим: № 1"
    EXPECT_EQ(ToQString(bytes), QStringLiteral("Парсим: № 1"));
    EXPECT_EQ(FromQString(QStringLiteral("Парсим: № 1")), bytes);
    EXPECT_EQ(Cp1251Literal("Текст"), "\xD2\xE5\xEA\xF1\xF2");
}

// Text() ends every line, the last one included, with CR LF, so two lines give two separators;
// ClearLines empties the list.
TEST(MemoTest, LineListAppendsAndTextEndsEveryLineWithCrLf) {
    TMemo memo;
    EXPECT_EQ(memo.LineCount(), 0);
    memo.AddLine("first");
    memo.AddLine(Cp1251Literal("вторая"));
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"first", Cp1251Literal("вторая")}));
    EXPECT_EQ(memo.Text(), "first\r\n" + Cp1251Literal("вторая") + "\r\n");
    memo.ClearLines();
    EXPECT_TRUE(memo.Lines().empty());
}

// The centred column must reach the model as horizontal and vertical centring in
// TextAlignmentRole; ItemText(row, 1) is the first sub-item, because column 0 holds the caption.
TEST(ListViewTest, FixedColumnsWithAlignmentsAndRows) {
    TListView view;
    view.AddColumn(QStringLiteral("№"), 30, taLeftJustify);
    view.AddColumn(QStringLiteral("ID"), 65, taCenter);
    EXPECT_EQ(view.ColumnCount(), 2);
    EXPECT_EQ(view.ColumnWidth(1), 65);
    EXPECT_EQ(view.ColumnAlignment(1), taCenter);
    view.AddItem(QStringLiteral("1"), {QStringLiteral("42")});
    EXPECT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.ItemText(0, 1), QStringLiteral("42"));
    EXPECT_EQ(view.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    view.ClearItems();
    EXPECT_EQ(view.ItemCount(), 0);
}

// The rows lie packed in one buffer; a plain list of string lists is the reference. Rows of every
// shape: fewer and more texts than columns, empty texts, characters outside the basic plane.
TEST(ListViewTest, PackedRowsGiveBackEveryTextAsAPlainListWould) {
    // Four columns, while rows get up to six sub-items plus the caption, so some rows hold more
    // texts than there are columns and some fewer.
    TListView view;
    for (int column = 0; column < 4; ++column)
        view.AddColumn(QString::number(column), 40, taLeftJustify);
    // A fixed seed makes every run build the same rows.
    std::mt19937 random(27);
    const QString alphabet = QStringLiteral("aZ9 _.Жё№") + QString::fromUcs4(U"\U0001F600");
    // A text of 0 to 11 characters, each one of the first nine of the alphabet, about one in ten
    // followed by its last two code units, the surrogate pair of the character outside the basic
    // plane.
    auto randomText = [&] {
        QString text;
        for (int length = int(random() % 12); length > 0; --length)
            text += alphabet.mid(int(random() % 9), 1) + (random() % 10 == 0 ? alphabet.right(2) : QString());
        return text;
    };
    std::vector<QStringList> reference;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int row = 0; row < 300; ++row) {
            QStringList texts;
            for (int count = int(random() % 7); count > 0; --count)
                texts.append(randomText());
            const QString caption = randomText();
            view.AddItem(caption, texts);
            // The caption is column 0 of the view, so the reference row puts it in front of the
            // sub-items.
            texts.prepend(caption);
            reference.push_back(texts);
        }
        ASSERT_EQ(view.ItemCount(), int(reference.size()));
        // Row runs from -1 to the row count and column from -1 to 8, past both ends; any cell
        // outside a row's texts, including a missing sub-item within the column count, must read
        // as an empty string.
        for (int row = -1; row <= int(reference.size()); ++row)
            for (int column = -1; column < 9; ++column) {
                const bool inside = row >= 0 && row < int(reference.size()) && column >= 0 &&
                                    column < reference[std::size_t(row)].size();
                ASSERT_EQ(view.ItemText(row, column), inside ? reference[std::size_t(row)][column] : QString())
                    << row << "," << column;
            }
        // The second round refills the cleared view, so the packed buffer must give correct texts
        // after ClearItems, not only on its first fill.
        view.ClearItems();
        reference.clear();
        EXPECT_EQ(view.ItemCount(), 0);
        EXPECT_EQ(view.ItemText(0, 0), QString());
    }
}

// Rows that come faster than a frame reach the view together; the first after a quiet frame (or
// after the table was emptied) reaches it at once. Every row counts from the moment it is added.
TEST(ListViewTest, RowsOfABurstReachTheViewWithinAFrame) {
    TListView view;
    view.AddColumn(QStringLiteral("№"), 30, taLeftJustify);
    view.AddItem(QStringLiteral("1"), {});
    // The first row reaches the model at once; the next 199 arrive within the same frame and are
    // held back, while ItemCount and ItemText already answer from every added row.
    EXPECT_EQ(view.model()->rowCount(), 1);
    for (int row = 2; row <= 200; ++row)
        view.AddItem(QString::number(row), {});
    EXPECT_EQ(view.ItemCount(), 200);
    EXPECT_EQ(view.ItemText(199, 0), QStringLiteral("200"));
    // Processing events lets the held rows reach the model; WaitUntil fails the test if all 200
    // never arrive.
    ASSERT_TRUE(testing_support::WaitUntil([&] {
        QCoreApplication::processEvents();
        return view.model()->rowCount() == 200;
    }));
    EXPECT_EQ(view.model()->index(199, 0).data().toString(), QStringLiteral("200"));

    // Row 201 is still pending when the table is cleared, so the clear must drop it; the row added
    // next is the first of an empty table and reaches the model at once.
    view.AddItem(QStringLiteral("201"), {});
    view.ClearItems();
    EXPECT_EQ(view.model()->rowCount(), 0);
    view.AddItem(QStringLiteral("1"), {});
    EXPECT_EQ(view.model()->rowCount(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.model()->rowCount(), 1); // nothing of the cleared rows comes back
}

// A memo out of sight does not lay out the lines it is given; shown, it must scroll over them as
// a memo that was given them in sight does.
TEST(MemoTest, LinesAppendedOutOfSightScrollAsLinesAppendedInSight) {
    // Both memos share one geometry and keep the vertical bar always on, so their scroll ranges
    // can be compared directly.
    QWidget window;
    window.resize(460, 200);
    TMemo inSight(&window), outOfSight(&window);
    for (TMemo* memo : {&inSight, &outOfSight}) {
        memo->setGeometry(0, 0, 445, 165);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    window.show();
    // Hidden right after the window is shown, the second memo is out of sight before any line
    // arrives.
    outOfSight.hide();
    for (int line = 1; line <= 500; ++line) {
        const std::string text = "http://host/" + std::to_string(line) + Cp1251Literal(" - \"файл.rar\" (1 Мб)");
        inSight.AddLine(text);
        outOfSight.AddLine(text);
    }
    // Swapping which memo is visible makes the out-of-sight one lay out its 500 lines on being
    // shown; the other is shown again before the ranges are compared.
    inSight.hide();
    outOfSight.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfSight.Lines(), inSight.Lines());
    EXPECT_EQ(outOfSight.LineCount(), 500);
    inSight.show();
    QCoreApplication::processEvents();
    // A maximum above 400 for 500 lines shows the range covers the whole text, and equal maximum
    // and page step show both memos measured it alike.
    EXPECT_GT(outOfSight.verticalScrollBar()->maximum(), 400);
    EXPECT_EQ(outOfSight.verticalScrollBar()->maximum(), inSight.verticalScrollBar()->maximum());
    EXPECT_EQ(outOfSight.verticalScrollBar()->pageStep(), inSight.verticalScrollBar()->pageStep());

    // Shown again after lines came out of sight, the memo shows its caret, which followed the
    // lines to the end.
    outOfSight.verticalScrollBar()->setValue(200);
    // Scrolled back to 200 before hiding, the memo must still come back at the end, since the
    // appended line moves the caret there.
    outOfSight.hide();
    outOfSight.AddLine("one more");
    outOfSight.show();
    // The caret stands after the last character: characterCount also counts the document's closing
    // paragraph separator, hence the minus one.
    EXPECT_EQ(outOfSight.textCursor().position(), outOfSight.document()->characterCount() - 1);
    EXPECT_EQ(outOfSight.verticalScrollBar()->value(), outOfSight.verticalScrollBar()->maximum());
}

// A log shown after lines came out of sight shows its last line whole, whatever part of a line
// its height leaves over, so that the lines that come next keep it following the end.
TEST(MemoTest, AShownLogFollowsItsLastLineForEveryHeight) {
    QWidget window;
    window.resize(460, 240);
    TMemo memo(&window);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window.show();
    // One line spacing covers every possible partial line, so the loop tries each height from 150
    // up to 150 plus one line less one pixel.
    const int lineHeight = memo.fontMetrics().lineSpacing();
    for (int height = 150; height < 150 + lineHeight; ++height) {
        // Each round clears, resizes and fills while hidden, so the 60 lines are laid out on
        // showing at the new height.
        memo.ClearLines();
        memo.setGeometry(0, 0, 445, height);
        memo.hide();
        for (int line = 1; line <= 60; ++line)
            memo.AddLine("line " + std::to_string(line));
        memo.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum()) << height;
        // A line appended at the end must keep the view at the end, which only works if the
        // showing left it exactly at the maximum.
        memo.AddLine("one more");
        QCoreApplication::processEvents();
        EXPECT_EQ(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum()) << height;
    }
}

// As the platform's line list appends: neither the appended line nor what was typed before it
// can be undone, so Ctrl+Z cannot take lines out of the log that is saved.
TEST(MemoTest, AppendedLinesCannotBeUndone) {
    // insertPlainText acts as typing and makes undo available; AddLine clears the undo history, so
    // the later undo changes nothing and the typed text stays as the first line.
    TMemo memo;
    memo.insertPlainText(QStringLiteral("typed"));
    EXPECT_TRUE(memo.document()->isUndoAvailable());
    memo.AddLine("appended");
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    memo.undo();
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"typed", "appended"}));
    EXPECT_TRUE(memo.document()->isUndoRedoEnabled()); // typing afterwards can be undone again
}

TEST(StatusBarTest, PanelsSitSideBySideAndTheLastReachesTheEdge) {
    // Panels of 57, 90, 65, 135 and 50 on a 455-wide bar: panel 1 starts at 57, panel 3 at 57 + 90
    // + 65 = 212, and the last starts at 347 and is stretched to 455 - 347 = 108 rather than its
    // own 50.
    TStatusBar bar;
    bar.resize(455, 19);
    for (int width : {57, 90, 65, 135, 50})
        bar.AddPanel(QString(), width);
    EXPECT_EQ(bar.PanelRect(1), QRect(57, 0, 90, 19));
    EXPECT_EQ(bar.PanelRect(3), QRect(212, 0, 135, 19));
    EXPECT_EQ(bar.PanelRect(4), QRect(347, 0, 108, 19));
    bar.SetPanelText(3, QStringLiteral("200"));
    EXPECT_EQ(bar.PanelText(3), QStringLiteral("200"));
    // An index past the panels is ignored on write and reads back empty.
    bar.SetPanelText(9, QStringLiteral("ignored"));
    EXPECT_EQ(bar.PanelText(9), QString());
}

TEST(PageControlTest, OnlyTheActivePageShowsAndTheTabBarSwitches) {
    // A page sits inside the 454 by 193 control at (4, 24): 4 pixels in on the left, right and
    // bottom and 24 at the top for the tabs, giving 454 - 8 = 446 and 193 - 24 - 4 = 165.
    TPageControl pages;
    pages.resize(454, 193);
    auto* first = new TTabSheet(&pages);
    auto* second = new TTabSheet(&pages);
    second->SetCaption(QStringLiteral("Текст"));
    pages.show();
    EXPECT_EQ(pages.ActivePageIndex(), 0);
    EXPECT_EQ(first->geometry(), QRect(4, 24, 446, 165));
    int changes = 0;
    // Switching through the tab bar must change the active page, show only that page, and call
    // OnChange exactly once.
    pages.OnChange = [&](QObject*) { ++changes; };
    pages.TabBar()->setCurrentIndex(1);
    EXPECT_EQ(pages.ActivePageIndex(), 1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pages.TabBar()->tabText(1), QStringLiteral("Текст"));
}

TEST(WebLabelTest, OnlyHttpAndHttpsAddressesAreOpened) {
    // Only an http or https address with a host is openable, matched without regard to case; other
    // schemes, a bare host, an address without a host and the empty string are refused.
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"https://tovrin.test", true}, {"http://tovrin.test/a?b=1", true}, {"HTTP://TOVRIN.TEST", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false},    {"ftp://tovrin.test", false},
        {"tovrin.test", false},        {"http://", false},                {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::TsWebLabel::IsOpenableAddress(QString::fromLatin1(c.address)), c.openable) << c.address;

    // The desktop is asked only for the allowed schemes.
    testing_support::UrlRecorder recorder({"http", "https", "file", "javascript"});
    // The recorder listens for all four schemes, so a file address passed on by the label would
    // show up in opened; only the https address may appear there.
    skin::TsWebLabel label;
    label.SetURL(QStringLiteral("file:///etc/passwd"));
    EXPECT_FALSE(label.Open());
    label.SetURL(QStringLiteral("https://tovrin.test"));
    EXPECT_TRUE(label.Open());
    EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl(QStringLiteral("https://tovrin.test"))}));
}
