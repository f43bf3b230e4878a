// The spin edit's value rules on a real widget: clamping, reading, the typed-character check,
// leaving the control, keys, wheel, arrows and paste.
#include "skin/controls/sSpinEdit.h"
#include "framework/widgets/MessageForm.h"
#include "tests/support/ModalAnswerer.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

using skin::TsSpinEdit;
using skin::TsTimerSpeedButton;

namespace {

// Sends a key press and its release straight to the widget, with the text the key produces,
// bypassing focus and the event loop.
void Type(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// A vertical wheel event at (5, 5) inside the widget, with delta as its angle delta; 120 is one
// notch.
void Wheel(QWidget* target, int delta) {
    const QPointF inside(5, 5);
    QWheelEvent event(inside, target->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// A left-button press or release at the widget's centre; the buttons held are the left one for a
// press and none otherwise, as on a real release.
void Mouse(QWidget* target, QEvent::Type type) {
    const QPointF inside(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent event(type, inside, target->mapToGlobal(inside), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

TEST(SpinEditTest, WritingAValueClampsIt) {
    struct Case {
        int minValue, maxValue;
        bool allowNegative;
        int written;
        const char* text;
    };
    // MaxValue 0 lifts only the upper limit: with MinValue 1, writing 0 gives 1 and 5000000 stays.
    // Both 0 lifts every limit except AllowNegative, which turns -3 into 0. With AllowNegative
    // off, -3 becomes 0 even inside -5..0, and MinValue 5 still raises -2 to 5.
    const Case cases[] = {
        {1, 0, true, 0, "1"},             {1, 0, true, 5000000, "5000000"}, // MaxValue 0: no upper limit
        {0, 0, true, -3, "-3"},           {0, 0, false, -3, "0"},           // both 0: no limits at all
        {0, 10, true, -5, "0"},           {0, 10, true, 11, "10"},
        {5, 10, false, -2, "5"},          {-5, 0, false, -3, "0"},          // the comparisons use the written value
        {-5, 0, true, -9, "-5"},
    };
    for (const Case& c : cases) {
        TsSpinEdit edit;
        edit.SetMinValue(c.minValue);
        edit.SetMaxValue(c.maxValue);
        edit.SetAllowNegative(c.allowNegative);
        edit.SetValue(c.written);
        EXPECT_EQ(edit.text().toStdString(), c.text)
            << "min " << c.minValue << " max " << c.maxValue << " negative " << c.allowNegative << " write " << c.written;
    }
}

TEST(SpinEditTest, ValueIsReadFromTheText) {
    struct Case {
        const char* text;
        int value;
    };
    // The value is parsed from the text on each read: an empty text reads as 0, while text that is
    // not a whole number, letters or digits split by a space, reads as MinValue, 7 here.
    for (const Case& c : {Case{"", 0}, Case{"12", 12}, Case{"-4", -4}, Case{"abc", 7}, Case{"1 2", 7}}) {
        TsSpinEdit edit;
        edit.SetMinValue(7);
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.Value(), c.value) << '"' << c.text << '"';
    }
}

TEST(SpinEditTest, TypedCharactersAreChecked) {
    struct Case {
        const char* before;
        int selectionStart, selectionLength;
        int minValue;
        bool allowNegative, editorEnabled;
        char typed;
        const char* after;
    };
    // A minus is taken only at position 0, with MinValue at most 0 and AllowNegative on, and not
    // while a minus stays in the text; a selection from 0 covering the existing minus allows it,
    // so "-12" with two characters selected becomes "-2".
    const Case cases[] = {
        {"12", 1, 0, 0, true, true, '-', "12"},   // '-' in the middle
        {"12", 0, 0, 0, true, true, '-', "-12"},  // at position 0 with MinValue <= 0
        {"12", 0, 0, 1, true, true, '-', "12"},   // MinValue above 0
        {"12", 0, 0, 0, false, true, '-', "12"},  // negative numbers not allowed
        {"-12", 0, 0, 0, true, true, '-', "-12"}, // a second '-'
        {"-12", 0, 3, 0, true, true, '-', "-"},   // replacing the whole text
        {"-12", 0, 2, 0, true, true, '-', "-2"},  // selection of text length - 1 is enough
        {"12", 2, 0, 0, true, true, '7', "127"},
        {"12", 2, 0, 0, true, true, 'a', "12"},
        {"12", 2, 0, 0, true, false, '7', "12"}, // editor disabled: only control characters
    };
    for (const Case& c : cases) {
        TsSpinEdit edit;
        edit.SetMinValue(c.minValue);
        edit.SetAllowNegative(c.allowNegative);
        edit.SetEditorEnabled(c.editorEnabled);
        edit.setText(QString::fromLatin1(c.before));
        edit.setSelection(c.selectionStart, c.selectionLength);
        // With no selection the cursor is put at selectionStart, so the character is typed there.
        if (c.selectionLength == 0)
            edit.setCursorPosition(c.selectionStart);
        // Maps the character to its Qt key: the minus key, a letter counted from Key_A or a digit
        // counted from Key_0.
        const int key = c.typed == '-' ? Qt::Key_Minus : (c.typed >= 'a' ? Qt::Key_A + (c.typed - 'a') : Qt::Key_0 + (c.typed - '0'));
        Type(&edit, key, QString(QChar(c.typed)));
        EXPECT_EQ(edit.text().toStdString(), c.after)
            << c.before << " at " << c.selectionStart << "+" << c.selectionLength << " typed " << c.typed;
    }
}

// Backspace deletes as in a plain edit; Return is swallowed and leaves the text unchanged.
TEST(SpinEditTest, BackspaceStillEditsAndEnterIsSwallowed) {
    TsSpinEdit edit;
    edit.setText(QStringLiteral("123"));
    edit.setCursorPosition(3);
    Type(&edit, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    Type(&edit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
}

TEST(SpinEditTest, LeavingTheControlNormalisesTheText) {
    struct Case {
        const char* before;
        int minValue, maxValue;
        const char* after;
    };
    // Focus out rewrites the text as the clamped value: a lone minus or "-0" becomes 0, 0 under
    // MinValue 1 becomes 1, 99 over MaxValue 10 becomes 10, and 5 in range is kept.
    for (const Case& c : {Case{"-", 0, 0, "0"}, Case{"-0", 0, 0, "0"}, Case{"0", 1, 0, "1"}, Case{"99", 0, 10, "10"},
                          Case{"5", 0, 10, "5"}}) {
        TsSpinEdit edit;
        edit.SetMinValue(c.minValue);
        edit.SetMaxValue(c.maxValue);
        edit.setText(QString::fromLatin1(c.before));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.text().toStdString(), c.after) << c.before;
    }
}

// Up and Down step by the increment: 10 to 13, then down twice to 7.
TEST(SpinEditTest, KeysAndWheelStepByIncrement) {
    TsSpinEdit edit;
    edit.SetIncrement(3);
    edit.SetValue(10);
    Type(&edit, Qt::Key_Up, QString());
    EXPECT_EQ(edit.Value(), 13);
    Type(&edit, Qt::Key_Down, QString());
    Type(&edit, Qt::Key_Down, QString());
    EXPECT_EQ(edit.Value(), 7);
    struct Case {
        int delta;
        int value;
    };
    // Traced in order from 7: 120 steps once to 10, 60 leaves it at 10, -240 steps twice down to
    // 4, and 359 steps twice up to 10.
    for (const Case& c : {Case{120, 10}, Case{60, 10}, Case{-240, 4}, Case{359, 10}}) {
        Wheel(&edit, c.delta);
        EXPECT_EQ(edit.Value(), c.value) << "delta " << c.delta;
    }
    // An OnUpClick handler replaces the step: it runs once and the value stays 10.
    int replaced = 0;
    edit.OnUpClick = [&](QObject*) { ++replaced; };
    Type(&edit, Qt::Key_Up, QString());
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(edit.Value(), 10);
    edit.OnUpClick = nullptr;
    // Read-only, the edit takes no step from either keys or the wheel.
    edit.setReadOnly(true);
    Type(&edit, Qt::Key_Up, QString());
    Wheel(&edit, 120);
    EXPECT_EQ(edit.Value(), 10);
}

TEST(SpinEditTest, SpinnerLayoutOfAnEightyByTwentyOneEdit) {
    // For an 80 by 21 edit the spinner is 18 wide at x 58 and 17 high; its arrows split those 17
    // rows into 8 for up and 9 for down.
    TsSpinEdit edit;
    edit.resize(80, 21);
    edit.show();
    EXPECT_EQ(edit.SpinnerRect(), QRect(58, 0, 18, 17));
    EXPECT_EQ(edit.Spinner()->ArrowUp()->geometry(), QRect(0, 0, 18, 8));
    EXPECT_EQ(edit.Spinner()->ArrowDown()->geometry(), QRect(0, 8, 18, 9));
}

TEST(SpinEditTest, ArrowPressedAndReleasedQuicklyStepsOnceAndRepeatsWhileHeld) {
    TsSpinEdit edit;
    edit.resize(80, 21);
    edit.show();
    edit.SetValue(5);
    TsTimerSpeedButton* up = edit.Spinner()->ArrowUp();
    // The press starts the repeat timer at its first interval without stepping; the release then
    // steps once, 5 to 6, and stops the timer.
    Mouse(up, QEvent::MouseButtonPress);
    EXPECT_EQ(edit.Value(), 5) << "the press itself does not step";
    EXPECT_TRUE(up->Repeating());
    EXPECT_EQ(up->RepeatInterval(), TsTimerSpeedButton::kFirstRepeatMs);
    Mouse(up, QEvent::MouseButtonRelease);
    EXPECT_EQ(edit.Value(), 6);
    EXPECT_FALSE(up->Repeating());

    // Held: a step at the first tick (400 ms), one at each later tick (every 100 ms), one at the release.
    TsTimerSpeedButton* down = edit.Spinner()->ArrowDown();
    Mouse(down, QEvent::MouseButtonPress);
    EXPECT_TRUE(down->Down());
    // Traced from 6: the first tick steps to 5 and switches to kNextRepeatMs, two more ticks reach
    // 3, and the release's step gives 2.
    down->RepeatTick();
    EXPECT_EQ(down->RepeatInterval(), TsTimerSpeedButton::kNextRepeatMs);
    EXPECT_EQ(edit.Value(), 5);
    down->RepeatTick();
    down->RepeatTick();
    EXPECT_EQ(edit.Value(), 3);
    Mouse(down, QEvent::MouseButtonRelease);
    EXPECT_EQ(edit.Value(), 2);
    EXPECT_FALSE(down->Repeating());
    EXPECT_FALSE(down->Down());

    // The real timer paces the same ticks: nothing after the release.
    Mouse(up, QEvent::MouseButtonPress);
    // From 2, the real timer's first tick must bring 3 within two seconds; the release steps once
    // more, and two repeat intervals later the value has not moved.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return edit.Value() == 3; }, 2000)) << "the first repeat";
    Mouse(up, QEvent::MouseButtonRelease);
    const int afterRelease = edit.Value();
    testing_support::Pause(TsTimerSpeedButton::kNextRepeatMs * 2);
    EXPECT_EQ(edit.Value(), afterRelease);
}

// A step that fails (its handler raises an error, or a dialog opens over the window while the
// arrow is held) leaves no arrow down and no repeat running; the release that follows, wherever
// it lands, steps no more.
TEST(SpinEditTest, NoArrowStaysDownAfterAFailingStep) {
    struct Case {
        const char* name;
        bool dialog; // else the step's handler raises an error
    };
    for (const Case& c : {Case{"error", false}, Case{"dialog over the window", true}}) {
        QWidget window;
        window.resize(120, 40);
        auto* edit = new TsSpinEdit(&window);
        edit->setGeometry(10, 10, 80, 21);
        window.show();
        edit->SetValue(5);
        int steps = 0;
        // The handler counts its calls and either throws or opens a modal message box while the
        // arrow is held.
        edit->OnUpClick = [&](QObject*) {
            ++steps;
            if (!c.dialog)
                throw framework::Exception("The newest number is not known");
            framework::MessageDlg(QStringLiteral("The newest number is not known"), framework::mtError);
        };
        TsTimerSpeedButton* up = edit->Spinner()->ArrowUp();
        Mouse(up, QEvent::MouseButtonPress);
        // Created after the press and before the tick, the answerer closes the modal dialog the
        // tick brings up, the framework's error dialog or the handler's own, so the tick returns.
        testing_support::ModalAnswerer answerer; // the error dialog, or the handler's own
        // The tick runs the one step; afterwards the arrow must be neither down nor held nor
        // repeating.
        up->RepeatTick();
        EXPECT_EQ(steps, 1) << c.name;
        EXPECT_FALSE(up->Down()) << c.name;
        EXPECT_FALSE(up->Held()) << c.name;
        EXPECT_FALSE(up->Repeating()) << c.name;
        // A press still live would make the release step again; the count must stay at 1.
        Mouse(up, QEvent::MouseButtonRelease);
        EXPECT_EQ(steps, 1) << c.name;
    }
}

// MaxLength limits what the user types, pastes, drops and commits through an input method, never what the program writes; steps are
// reckoned in 64 bits and held at the limits of int.
TEST(SpinEditTest, MaxLengthLimitsWhatTheUserInsertsButNotWrittenValues) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        const char* name;
        const char* before;
        std::function<void(TsSpinEdit&)> act;
        const char* after;
    };
    // Each factory turns an input into an action on the edit; typed puts the cursor at the end and
    // types one digit.
    const auto typed = [](char digit) {
        return [digit](TsSpinEdit& edit) {
            edit.setCursorPosition(int(edit.text().size()));
            Type(&edit, Qt::Key_0 + (digit - '0'), QString(QChar(digit)));
        };
    };
    // pasted fills the clipboard and sends Ctrl+V with the cursor at the end.
    const auto pasted = [clipboard](const char* text) {
        return [clipboard, text](TsSpinEdit& edit) {
            clipboard->setText(QString::fromLatin1(text));
            edit.setCursorPosition(int(edit.text().size()));
            Type(&edit, Qt::Key_V, QString(), Qt::ControlModifier);
        };
    };
    // dropped sends a drag entry and then the drop at the right edge, halfway down; the mime data
    // lives on the stack for both events.
    const auto dropped = [](const char* text) {
        return [text](TsSpinEdit& edit) {
            QMimeData data;
            data.setText(QString::fromLatin1(text));
            const QPoint at(edit.width() - 1, edit.height() / 2);
            // The application hands a drop to the widget that took the drag's entry.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&edit, &drop);
        };
    };
    // committed sends an input method event that commits its text with the cursor at the end.
    const auto committed = [](const char* text) {
        return [text](TsSpinEdit& edit) {
            edit.setCursorPosition(int(edit.text().size()));
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromLatin1(text));
            QApplication::sendEvent(&edit, &commit);
        };
    };
    // Under MaxLength 8, typed, pasted, dropped and committed text is cut to the room left, so
    // 123456 plus 789 keeps only 78, and refused when the edit is full or already longer; setText,
    // SetValue and steps are not limited, so 99999999 steps to 100000000. Backspace still shortens
    // a longer text, steps hold at the limits of int, and three notches of 1000000000 from 0,
    // 3000000000 in all, stop at 2147483647.
    const Case cases[] = {
        {"typed up to the limit", "1234567", typed('8'), "12345678"},
        {"dropped, cut to the room left", "123456", dropped("789"), "12345678"},
        {"dropped into a full edit", "12345678", dropped("9"), "12345678"},
        {"an input method's commit, cut", "1234567", committed("89"), "12345678"},
        {"typed past the limit", "12345678", typed('9'), "12345678"},
        {"pasted, cut to the room left", "123456", pasted("789"), "12345678"},
        {"pasted into a full edit", "12345678", pasted("9"), "12345678"},
        {"written by the program", "1", [](TsSpinEdit& edit) { edit.setText(QStringLiteral("123456789")); },
         "123456789"},
        {"a written value", "1", [](TsSpinEdit& edit) { edit.SetValue(123456789); }, "123456789"},
        {"a step past the limit", "99999999", [](TsSpinEdit& edit) { Type(&edit, Qt::Key_Up, QString()); },
         "100000000"},
        {"typed into a longer written text", "123456789", typed('1'), "123456789"},
        {"a longer written text shortened", "123456789",
         [](TsSpinEdit& edit) {
             edit.setCursorPosition(9);
             Type(&edit, Qt::Key_Backspace, QStringLiteral("\b"));
         },
         "12345678"},
        {"a step at the top of int", "2147483647", [](TsSpinEdit& edit) { Type(&edit, Qt::Key_Up, QString()); },
         "2147483647"},
        {"a step at the bottom of int", "-2147483648", [](TsSpinEdit& edit) { Type(&edit, Qt::Key_Down, QString()); },
         "-2147483648"},
        {"big steps of the wheel", "0",
         [](TsSpinEdit& edit) {
             edit.SetIncrement(1000000000);
             Wheel(&edit, 3 * 120);
         },
         "2147483647"},
    };
    // Each case starts from a fresh edit with MaxLength 8 and its starting text written by the
    // program.
    for (const Case& c : cases) {
        TsSpinEdit edit;
        edit.SetMaxLength(8);
        edit.setText(QString::fromLatin1(c.before));
        c.act(edit);
        EXPECT_EQ(edit.text().toStdString(), c.after) << c.name;
    }
}

TEST(SpinEditTest, PasteThatLeavesNoNumberRestoresThePreviousValue) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("x1"));
    // On a platform that keeps no clipboard the paste would test nothing, so the test stops here.
    ASSERT_EQ(clipboard->text(), QStringLiteral("x1")) << "the platform keeps no clipboard";
    TsSpinEdit edit;
    edit.setText(QStringLiteral("12"));
    edit.setCursorPosition(2);
    // Pasting x1 at the end would give 12x1, which is no number, so the text goes back to 12;
    // pasting 34 gives the number 1234, which stays.
    Type(&edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    clipboard->setText(QStringLiteral("34"));
    Type(&edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
}

TEST(SpinEditTest, ArrowGlyphCornersAndRows) {
    // Each case gives the triangle's three corners, base left, base right and apex, and its four
    // scan rows from the top as y, left and right.
    struct Case {
        bool up;
        int width, height;
        std::array<QPoint, 3> corners;
        std::array<skin::TsArrowGlyph::Row, 4> rows; // y, left, right from the top
    };
    // For the up arrow in 18 by 8 the apex (8, 2) is a single-pixel row, and each row below widens
    // by one on both sides to the base from 5 to 11 on row 5; the down arrow mirrors this with its
    // base on top, and the smaller boxes shift the same shape, as 15 by 7 puts the apex at x 7.
    const Case cases[] = {
        {true, 18, 8, {QPoint(5, 5), QPoint(11, 5), QPoint(8, 2)}, {{{2, 8, 8}, {3, 7, 9}, {4, 6, 10}, {5, 5, 11}}}},
        {false, 18, 9, {QPoint(5, 3), QPoint(11, 3), QPoint(8, 6)}, {{{3, 5, 11}, {4, 6, 10}, {5, 7, 9}, {6, 8, 8}}}},
        {true, 15, 7, {QPoint(4, 5), QPoint(10, 5), QPoint(7, 2)}, {{{2, 7, 7}, {3, 6, 8}, {4, 5, 9}, {5, 4, 10}}}},
        {false, 9, 5, {QPoint(1, 1), QPoint(7, 1), QPoint(4, 4)}, {{{1, 1, 7}, {2, 2, 6}, {3, 3, 5}, {4, 4, 4}}}},
    };
    for (const Case& c : cases) {
        const skin::TsArrowGlyph glyph = skin::ArrowGlyph(c.up, c.width, c.height);
        EXPECT_EQ(glyph.Corners, c.corners) << (c.up ? "up " : "down ") << c.width << " x " << c.height;
        // Each field of every row is checked on its own, so a failure names the box and the row.
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            EXPECT_EQ(glyph.Rows[k].Y, c.rows[k].Y) << c.width << " x " << c.height << " row " << k;
            EXPECT_EQ(glyph.Rows[k].Left, c.rows[k].Left) << c.width << " x " << c.height << " row " << k;
            EXPECT_EQ(glyph.Rows[k].Right, c.rows[k].Right) << c.width << " x " << c.height << " row " << k;
        }
    }
}
