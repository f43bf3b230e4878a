// TsSpinEdit: an integer edit with up and down arrows at its right edge. It keeps the value
// rules (clamping to MinValue and MaxValue, the typed-character check, Value read from the text,
// Up and Down keys, the wheel, auto-repeating arrows). Skinned, it is a TsEdit whose cold picture
// holds its arrows, and the arrows are skinned speed buttons that fade between their looks.
#pragma once

#include "skin/controls/sEdit.h"
#include "skin/controls/sSpeedButton.h"

#include <QPoint>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

namespace skin {

class TsSpinButton;

// The arrow triangle of an arrow width x height: a 9 x 5 cell centred (halvings truncated), the
// up arrow's corners (x0 + 1, y0 + 4), (x0 + 7, y0 + 4), (x0 + 4, y0 + 1), the down arrow's
// (x0 + 1, y0 + 1), (x0 + 7, y0 + 1), (x0 + 4, y0 + 4); filled with its outline, it is a row
// of 7 pixels narrowing by 2 a row to the point.
struct TsArrowGlyph {
    std::array<QPoint, 3> Corners;
    // The filled rows, from the top: x from Left to Right inclusive.
    struct Row {
        int Y, Left, Right;
    };
    std::array<Row, 4> Rows;
};
TsArrowGlyph ArrowGlyph(bool isUpArrow, int width, int height);

// One arrow of the spinner: a skinned speed button ("SPEEDBUTTON_SMALL") drawn over the edit's
// image, with the triangle as its glyph. It steps once on a press-and-release and repeats while
// held: first after kFirstRepeatMs, then every kNextRepeatMs.
class TsTimerSpeedButton : public TsSpeedButton {
    Q_OBJECT
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kNextRepeatMs = 100;

    TsTimerSpeedButton(TsSpinButton* spinner, bool isUpArrow);
    bool IsUpArrow() const { return isUpArrow_; }

    bool Repeating() const { return repeatTimer_.isActive(); }
    int RepeatInterval() const { return repeatTimer_.interval(); }
    // One tick of the repeat timer: the next ticks come every kNextRepeatMs; while the arrow is
    // still held it steps, otherwise the press ends.
    void RepeatTick();
    // The triangle's colour for a render state (0x00BBGGRR, resolved).
    TColor GlyphColor(int renderState) const;

protected:
    void PaintGlyph(Bitmap32& cache, int renderState) override;
    void PaintPlain(QPainter& painter) override;
    void Click() override;
    void PressEnded(bool cancelled) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TsSpinButton* spinner_;
    bool isUpArrow_;
    QTimer repeatTimer_;
};

class TsBaseSpinEdit;

// The narrow window at the edit's right edge that holds the two arrows. Skinned, it paints them
// over what the edit shows behind them, and nothing while the edit is disabled (the edit's own
// picture holds the arrows then).
class TsSpinButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 18;
    static constexpr int kMinimumWidth = 15;

    explicit TsSpinButton(TsBaseSpinEdit* edit);
    TsTimerSpeedButton* ArrowUp() const { return arrowUp_; }
    TsTimerSpeedButton* ArrowDown() const { return arrowDown_; }
    TsBaseSpinEdit* FocusControl() const { return edit_; }

    void ArrowClicked(const TsTimerSpeedButton* arrow);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result);

    TsBaseSpinEdit* edit_;
    TsTimerSpeedButton* arrowUp_;
    TsTimerSpeedButton* arrowDown_;
};

class TsBaseSpinEdit : public TsEdit {
    Q_OBJECT
public:
    explicit TsBaseSpinEdit(QWidget* parent = nullptr);

    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool on) { editorEnabled_ = on; }
    bool AllowNegative() const { return allowNegative_; }
    void SetAllowNegative(bool on) { allowNegative_ = on; }
    bool ShowSpinButtons() const { return showSpinButtons_; }
    void SetShowSpinButtons(bool on);
    TsSpinButton* Spinner() const { return spinner_; }
    // The spinner's rectangle in the edit's client coordinates (inside its border).
    QRect SpinnerRect() const;

    framework::TNotifyEvent OnUpClick;
    framework::TNotifyEvent OnDownClick;

    // The arrow and Up/Down key steps: a read-only edit only beeps; an assigned
    // OnUpClick/OnDownClick replaces the step.
    void UpClick();
    void DownClick();

    // The typed-character check: true when ch may pass; replaced is set when the check
    // turned an accepted character into #0 (swallowed without a beep).
    bool IsValidChar(QChar ch, bool& replaced) const;
    static void Beep();

    // What the edit shows behind the spinner (its image without the arrows), for the arrows'
    // background; empty until the edit's cache is first built.
    const Bitmap32& SpinnerBackdrop() const { return spinnerBackdrop_; }

protected:
    virtual void StepUp() = 0;
    virtual void StepDown() = 0;
    // Called when the edit loses the focus, after the framework's own handling.
    virtual void Exited() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void PaintOverText(Bitmap32& cache) override;

private:
    void LayOutSpinner();
    void ForArrows(const std::function<void(TsTimerSpeedButton&)>& action);

    TsSpinButton* spinner_;
    Bitmap32 spinnerBackdrop_;
    bool editorEnabled_ = true;
    bool allowNegative_ = true;
    bool showSpinButtons_ = true;
};

class TsSpinEdit : public TsBaseSpinEdit {
    Q_OBJECT
public:
    explicit TsSpinEdit(QWidget* parent = nullptr);

    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }
    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }

    // Read from the text: empty gives 0, text that is no integer gives MinValue.
    int Value() const;
    // Writes the clamped value's decimal text (never cut to MaxLength).
    void SetValue(int value);
    // The clamping rule: MaxValue 0 means no upper limit, both limits 0 mean none at all.
    int CheckValue(int value) const;
    // Value + count x Increment in 64 bits, held at the limits of int (then clamped on writing).
    int SteppedValue(std::int64_t count) const;

    // The wheel (angle delta in eighths of a degree; 120 is one notch).
    void WheelBy(int delta);

protected:
    void StepUp() override;
    void StepDown() override;
    void Exited() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int increment_ = 1;
    int minValue_ = 0;
    int maxValue_ = 0;
};

} // namespace skin
