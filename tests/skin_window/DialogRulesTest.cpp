// The standard dialogs' rules: the child table (class, style, extended style, visibility, height)
// with real widgets through the framework's style bits, and the dialog handler's frame kind,
// caption buttons, button pictures, title section and title height.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>

#include <set>
#include <string>

#include "framework/widgets/ControlClasses.h"
#include "framework/widgets/WindowStyles.h"
#include "skin/window/vlDialsAdaptChild.h"
#include "skin/window/vlSBUtilsDialog.h"

namespace skin {
namespace {

using namespace framework;
using K = TvlHandlerKind;

// Table-driven check of AdaptChildRule: each row gives one child window's class name, style,
// extended style, visibility and height, and expects a handler kind with its skin section name, or
// an empty handler when the child is left alone.
TEST(DialogRules, ChildWindowsByClassAndStyle) {
    struct Case {
        const char* ClassName;
        std::uint32_t Style;
        std::uint32_t ExStyle;
        bool Visible;
        int Height;
        // Rows that expect empty braces compare against a default TvlChildHandler, which is how
        // the table says the child gets no handler.
        TvlChildHandler Expected;
    };
    // Rows come in pairs that pin each boundary: a raw static style that gets Icon next to one
    // that gets nothing, an edit visible and hidden, a progress bar visible and hidden, a
    // directuihwnd of height 24 against 23.
    const Case cases[] = {
        // Static controls: the icon and picture kinds, bare frames, text.
        {"static", SS_ICON, 0, true, 20, {K::Icon, "CHECKBOX"}},
        {"static", 7, 0, true, 20, {K::Icon, "CHECKBOX"}},
        {"static", 11, 0, true, 20, {K::Icon, "CHECKBOX"}},
        {"static", SS_BITMAP, WS_EX_STATICEDGE, true, 20, {K::Edge, "EDIT"}},
        {"static", 15, 0, true, 20, {K::Icon, "CHECKBOX"}},
        {"static", 5, 0, true, 20, {}},
        {"static", 6, 0, true, 20, {}},
        {"static", 13, 0, true, 20, {}},
        {"static", SS_LEFT, 0, true, 20, {K::Static, "CHECKBOX"}},
        // Buttons by type; names compared lower-cased.
        {"Button", BS_PUSHBUTTON, 0, true, 20, {K::Button, "BUTTON"}},
        {"button", BS_DEFPUSHBUTTON, 0, true, 20, {K::Button, "BUTTON"}},
        {"TButton", 8, 0, true, 20, {K::Button, "BUTTON"}},
        {"button", BS_GROUPBOX, 0, true, 20, {K::GroupBox, "GROUPBOX"}},
        {"button", BS_OWNERDRAW, 0, true, 20, {K::CheckBox, "CHECKBOX"}},
        {"button", BS_AUTORADIOBUTTON, 0, true, 20, {K::CheckBox, "CHECKBOX"}},
        {"button", 15, 0, true, 20, {K::GroupBox, "GROUPBOX"}},
        // Edits only while visible; scroll bars only as size grips; tab controls not as buttons.
        {"edit", 0, 0, true, 20, {K::Edit, "EDIT"}},
        {"edit", 0, 0, false, 20, {}},
        {"scrollbar", SBS_SIZEGRIP, 0, true, 20, {K::Sizer, "CHECKBOX"}},
        {"scrollbar", 0, 0, true, 20, {}},
        {"systabcontrol32", 0, 0, true, 20, {K::TabControl, "PAGECONTROL"}},
        {"systabcontrol32", TCS_BUTTONS, 0, true, 20, {}},
        {"toolbarwindow32", TBSTYLE_FLAT, 0, true, 20, {K::ToolBar, "BAR"}},
        {"toolbarwindow32", 0, 0, true, 20, {K::ToolBar, "CHECKBOX"}},
        {"#32770", 0, 0, true, 20, {K::TransPanel, "CHECKBOX"}},
        {"msctls_updown32", 0, 0, true, 20, {K::Spin, "SPEEDBUTTON_SMALL"}},
        {"combolbox", 0, 0, true, 20, {K::Edit, "COMBOBOX"}},
        {"msctls_progress32", 0, 0, true, 20, {K::Container, "CHECKBOX"}},
        {"msctls_progress32", 0, 0, false, 20, {}},
        {"directuihwnd", 0, 0, true, 24, {K::Search, "CHECKBOX"}},
        {"directuihwnd", 0, 0, true, 23, {}},
        {"ctrlnotifysink", 0, 0, true, 20, {}},
        {"sysheader32", 0, 0, true, 20, {}},
    };
    for (const Case& c : cases) {
        // The record is built in Case's field order, so each row's values map one to one onto the
        // rule's input.
        const TvlChildHandler got = AdaptChildRule({c.ClassName, c.Style, c.ExStyle, c.Visible, c.Height});
        // The streamed fields name the failing row, because inside a loop the bare comparison does
        // not say which row failed.
        EXPECT_EQ(got, c.Expected) << c.ClassName << " style " << c.Style << " ex " << c.ExStyle << " visible "
                                   << c.Visible << " height " << c.Height;
    }
    // IsEditLikeChild is checked apart from the table; gathering the accepted names into a set
    // makes the assertion independent of the order of the names.
    std::set<std::string> editLike;
    for (const char* name : {"Edit", "combobox", "static", "listbox", "button"})
        if (IsEditLikeChild(name))
            editLike.insert(name);
    // "Edit" is accepted with a capital letter, while "static" and "button" are refused whatever
    // their case.
    EXPECT_EQ(editLike, (std::set<std::string>{"Edit", "combobox", "listbox"}));
}

// Qt widgets of a dialog, through their platform class and the framework's style bits.
TEST(DialogRules, QtWidgetsGetTheirHandlersByTheirStyleBits) {
    // The widgets are parented to this stack dialog, so Qt deletes them with it when the test
    // ends.
    QDialog dialog;
    auto* plain = new QPushButton(QStringLiteral("Apply"), &dialog);
    auto* defaultButton = new QPushButton(QStringLiteral("OK"), &dialog);
    // Only this button is made default, so WindowStyleOf can be checked below for BS_DEFPUSHBUTTON
    // against the plain one.
    defaultButton->setDefault(true);
    auto* check = new QCheckBox(QStringLiteral("Keep"), &dialog);
    auto* radio = new QRadioButton(QStringLiteral("One"), &dialog);
    auto* group = new QGroupBox(QStringLiteral("Group"), &dialog);
    auto* text = new QLabel(QStringLiteral("Text"), &dialog);
    // A framed and an unframed picture label: the plain one is expected as Icon, the sunken one as
    // Edge, as SS_BITMAP with WS_EX_STATICEDGE is in the first test.
    auto* picture = new QLabel(&dialog);
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    picture->setPixmap(pixmap);
    auto* sunken = new QLabel(&dialog);
    sunken->setPixmap(pixmap);
    sunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* edit = new QLineEdit(&dialog);
    // The dialog is never shown, so the edit and this hidden edit differ only by the explicit
    // hide; the expectations rely on WS_VISIBLE following that hide and not on being on screen.
    auto* hidden = new QLineEdit(&dialog);
    hidden->hide();
    // The size grip is expected as Sizer, like the scroll bar row with SBS_SIZEGRIP in the first
    // test.
    auto* grip = new QSizeGrip(&dialog);
    struct Case {
        QWidget* Widget;
        TvlChildHandler Expected;
    };
    const Case cases[] = {
        {plain, {K::Button, "BUTTON"}},       {defaultButton, {K::Button, "BUTTON"}},
        {check, {K::CheckBox, "CHECKBOX"}},   {radio, {K::CheckBox, "CHECKBOX"}},
        {group, {K::GroupBox, "GROUPBOX"}},   {text, {K::Static, "CHECKBOX"}},
        {picture, {K::Icon, "CHECKBOX"}},     {sunken, {K::Edge, "EDIT"}},
        {edit, {K::Edit, "EDIT"}},            {hidden, {}},
        {grip, {K::Sizer, "CHECKBOX"}},
    };
    for (const Case& c : cases) {
        // The rule's input is rebuilt from each widget: its platform class name, its style bits,
        // visibility taken from WS_VISIBLE, and its current height.
        const WindowStyleBits bits = WindowStyleOf(c.Widget);
        const std::string className = PlatformClassName(c.Widget).toStdString();
        EXPECT_TRUE(bits.Style & WS_CHILD) << className;
        const TvlChildHandler got =
            AdaptChildRule({className, bits.Style, bits.ExStyle, (bits.Style & WS_VISIBLE) != 0, c.Widget->height()});
        EXPECT_EQ(got, c.Expected) << className << " style " << bits.Style;
    }
    // BS_TYPEMASK isolates the button-type field: both push buttons map to the Button handler, and
    // they differ only here.
    EXPECT_EQ(WindowStyleOf(defaultButton).Style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(WindowStyleOf(plain).Style & BS_TYPEMASK, BS_PUSHBUTTON);
    // The dialog itself: a captioned popup with a system menu, sizeable until its size is fixed.
    const WindowStyleBits top = WindowStyleOf(&dialog);
    // Masking with all four flags and comparing against all four requires every one of them to be
    // set.
    EXPECT_EQ(top.Style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    dialog.setFixedSize(200, 100);
    // Masking both bits and expecting DS_MODALFRAME alone shows the thick frame is dropped once
    // the size is fixed.
    EXPECT_EQ(WindowStyleOf(&dialog).Style & (WS_THICKFRAME | DS_MODALFRAME), DS_MODALFRAME);
}

TEST(DialogRules, FrameKindAndCaptionButtons) {
    struct Kind {
        std::uint32_t Style;
        int FrameKind;
    };
    // A popup without a caption gives 2 with or without a border; WS_POPUP with a caption and
    // DS_MODALFRAME gives 0, but adding WS_THICKFRAME to DS_MODALFRAME gives 3, so the thick frame
    // takes precedence.
    const Kind kinds[] = {
        {WS_POPUP, 2},                             {WS_POPUP | WS_BORDER, 2},
        {WS_POPUP | WS_CAPTION | WS_THICKFRAME, 3}, {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0},
        {WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME, 3}, {WS_CAPTION, 3},
    };
    for (const Kind& k : kinds)
        EXPECT_EQ(DialogFrameKind(k.Style), k.FrameKind) << k.Style;

    struct Buttons {
        WindowStyleBits Bits;
        TvlDialogButtons Expected;
    };
    // Bits are style, extended style and class style in that order. Close follows WS_SYSMENU and
    // drops under CS_NOCLOSE; the third flag follows WS_MAXIMIZEBOX alone; the last two are set
    // only in the row with WS_MINIMIZEBOX and WS_EX_CONTEXTHELP.
    const Buttons buttons[] = {
        {{WS_SYSMENU, 0, 0}, {true, true, false, false, false}},
        {{WS_SYSMENU, 0, CS_NOCLOSE}, {true, false, false, false, false}},
        {{WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, WS_EX_CONTEXTHELP, 0}, {true, true, true, true, true}},
        {{WS_MAXIMIZEBOX, 0, 0}, {false, false, true, false, false}},
    };
    for (const Buttons& b : buttons)
        EXPECT_EQ(DialogCaptionButtons(b.Bits), b.Expected) << b.Bits.Style << " " << b.Bits.ClassStyle;
}

TEST(DialogRules, ButtonPicturesTitleSectionAndTitleHeight) {
    // The skins: with everything, without BICLOSEALONE (this program's), without the small set,
    // without a small Help picture or a dialog title section.
    auto skin = [](std::set<std::string> missing) {
        const std::set<std::string> all = {"BICLOSEALONE", "SICONCLOSE", "SICONHELP", "DIALOGTITLE"};
        return TvlSkinNames{[all, missing](std::string_view name) {
                                const std::string n(name);
                                return !missing.contains(n) && (all.contains(n) || n.starts_with("BICON") || n.starts_with("SICON"));
                            },
                            [missing](std::string_view name) { return !missing.contains(std::string(name)); }};
    };
    // The two button sets differ only in the fourth flag.
    const TvlDialogButtons closeOnly{true, true, false, false, false};
    const TvlDialogButtons withMinimize{true, true, false, true, false};
    struct Case {
        const char* Name;
        int FrameKind;
        TvlDialogButtons Buttons;
        TvlSkinNames Skin;
        TvlDialogButtonImages Images;
        std::string_view Title;
    };
    // BICLOSEALONE is used only for Close without Minimize and only while the skin has it. Kinds 1
    // and 3 take the BICON set with the flag true, and kinds 0 and 2 take the SICON set with the
    // flag false. A missing SICONHELP swaps in only BICONHELP, while a missing SICONCLOSE sends
    // all four pictures to the BICON set. A missing DIALOGTITLE falls back to FORMTITLE.
    const Case cases[] = {
        {"sizing, Close alone", 3, closeOnly, skin({}), {"BICLOSEALONE", "BICONMIN", "BICONMAX", "BICONHELP", true}, "FORMTITLE"},
        {"sizing, no BICLOSEALONE", 3, closeOnly, skin({"BICLOSEALONE"}),
         {"BICONCLOSE", "BICONMIN", "BICONMAX", "BICONHELP", true}, "FORMTITLE"},
        {"sizing with Minimize", 3, withMinimize, skin({}), {"BICONCLOSE", "BICONMIN", "BICONMAX", "BICONHELP", true}, "FORMTITLE"},
        {"not set up", 1, closeOnly, skin({}), {"BICLOSEALONE", "BICONMIN", "BICONMAX", "BICONHELP", true}, "FORMTITLE"},
        {"modal frame", 0, closeOnly, skin({}), {"SICONCLOSE", "SICONMIN", "SICONMAX", "SICONHELP", false}, "DIALOGTITLE"},
        {"popup, no SICONHELP", 2, closeOnly, skin({"SICONHELP"}),
         {"SICONCLOSE", "SICONMIN", "SICONMAX", "BICONHELP", false}, "DIALOGTITLE"},
        {"modal frame, no small set", 0, closeOnly, skin({"SICONCLOSE", "BICLOSEALONE"}),
         {"BICONCLOSE", "BICONMIN", "BICONMAX", "BICONHELP", true}, "DIALOGTITLE"},
        {"modal frame, no DIALOGTITLE", 0, closeOnly, skin({"DIALOGTITLE"}),
         {"SICONCLOSE", "SICONMIN", "SICONMAX", "SICONHELP", false}, "FORMTITLE"},
    };
    for (const Case& c : cases) {
        // Pictures and title section are checked on the same skin, so each row covers both
        // lookups.
        EXPECT_EQ(DialogButtonImages(c.FrameKind, c.Buttons, c.Skin), c.Images) << c.Name;
        EXPECT_EQ(DialogTitleSection(c.FrameKind, c.Skin), c.Title) << c.Name;
    }
    // With WS_CAPTION the third argument chooses 31 over 23. A bordered popup gets 0 unless its
    // second argument is true, and then it gets 23.
    EXPECT_EQ(DialogTitleHeight(WS_CAPTION, false, true, 31, 23), 31);
    EXPECT_EQ(DialogTitleHeight(WS_CAPTION, false, false, 31, 23), 23);
    EXPECT_EQ(DialogTitleHeight(WS_POPUP | WS_BORDER, false, true, 31, 23), 0);
    EXPECT_EQ(DialogTitleHeight(WS_POPUP | WS_BORDER, true, false, 31, 23), 23);
}

} // namespace
} // namespace skin
