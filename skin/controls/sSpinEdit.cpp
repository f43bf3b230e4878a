// Value rules, keys, wheel and arrow repeat of the spin edit; its arrows, the spinner that holds
// them, and the edit's cold picture with the arrows in it.
#include "skin/controls/sSpinEdit.h"

#include "framework/core/SkinCommand.h"
#include "framework/widgets/Application.h"
#include "framework/widgets/Graphics.h"
#include "skin/data/sSkinCommands.h"
#include "skin/pixels/DrawingRoutines.h"
#include "skin/pixels/RectClip.h"
#include "skin/pixels/sBlit.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sControlAccess.h"
#include "skin/render/sImageView.h"
#include "skin/render/sParentBackground.h"
#include "skin/render/sSkinnedText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace skin {
namespace {

// The platform edit's border: the spinner lies inside it, in client coordinates.
constexpr int kEditFrame = 2;
// Distance of the spinner from the edit's right client edge, and its height reduction.
constexpr int kSpinnerRightGap = 4;
// The spinner is this many pixels shorter than the edit.
constexpr int kSpinnerHeightReduction = 4;
// One wheel notch in Qt's angle delta: each full 120 moves the value by one step.
constexpr int kWheelNotch = 120;

constexpr QChar kBackspace(0x08), kTab(0x09), kEnter(0x0D), kEscape(0x1B), kMinus(u'-');
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDeleteCharacter = 0x7F;

// The arrow triangle: a 9 x 5 cell centred in the arrow.
constexpr int kGlyphCellWidth = 9;
constexpr int kGlyphCellHeight = 5;

// Both arrows use this skin section.
constexpr const char* kArrowSection = "SPEEDBUTTON_SMALL";

// Only EConvertError is taken to mean "not an integer"; any other exception from StrToInt
// propagates.
bool IsIntegerText(const QString& text) {
    try {
        framework::StrToInt(text.toStdString());
        return true;
    } catch (const framework::EConvertError&) {
        return false;
    }
}

} // namespace

TsArrowGlyph ArrowGlyph(bool isUpArrow, int width, int height) {
    // Integer division centres the 9 x 5 cell and rounds left and up. In a 15 x 9 arrow, x0 is 3
    // and y0 is 2.
    const int x0 = (width - kGlyphCellWidth) / 2;
    const int y0 = (height - kGlyphCellHeight) / 2;
    TsArrowGlyph glyph;
    if (isUpArrow)
        glyph.Corners = {QPoint(x0 + 1, y0 + 4), QPoint(x0 + 7, y0 + 4), QPoint(x0 + 4, y0 + 1)};
    else
        glyph.Corners = {QPoint(x0 + 1, y0 + 1), QPoint(x0 + 7, y0 + 1), QPoint(x0 + 4, y0 + 4)};
    // From the point (one pixel) to the base (seven), one row further each.
    const QPoint point = glyph.Corners[2];
    // Up, the point is the top row and rows grow downwards. Down, the point is the bottom row and
    // rows grow upwards.
    const int towardsBase = isUpArrow ? 1 : -1;
    for (int k = 0; k < int(glyph.Rows.size()); ++k) {
        const int y = point.y() + k * towardsBase;
        // The row index is mirrored for the down arrow, so Rows always runs top to bottom. For the
        // 15 x 9 up arrow, the point is (7, 3), and row k = 3 is y 6 from 4 to 10, the base
        // corners.
        glyph.Rows[std::size_t(isUpArrow ? k : int(glyph.Rows.size()) - 1 - k)] = {y, point.x() - k, point.x() + k};
    }
    return glyph;
}

// ---------------------------------------------------------------- one arrow

TsTimerSpeedButton::TsTimerSpeedButton(TsSpinButton* spinner, bool isUpArrow)
    : TsSpeedButton(spinner), spinner_(spinner), isUpArrow_(isUpArrow) {
    setObjectName(isUpArrow ? QStringLiteral("ArrowUp") : QStringLiteral("ArrowDown"));
    SkinData.SetSkinSection(kArrowSection);
    // The arrow takes its skin manager from the edit, so its announcements count as coming from
    // its own manager.
    SkinData.SetSkinManager(spinner->FocusControl()->SkinData.SkinManager());
    repeatTimer_.setObjectName(QStringLiteral("SpinRepeat"));
    // The first repeat waits kFirstRepeatMs; RepeatTick shortens the interval after the first
    // tick.
    repeatTimer_.setInterval(kFirstRepeatMs);
    connect(&repeatTimer_, &QTimer::timeout, this, &TsTimerSpeedButton::RepeatTick);
}

TColor TsTimerSpeedButton::GlyphColor(int renderState) const {
    const TsEdit& edit = *spinner_->FocusControl();
    const TsGeneralData* own = SkinData.Section();
    const TsGeneralData* editSection = edit.SkinData.Section();
    // With a custom font on the edit, or without a skin or either section, the glyph takes the
    // palette's window text colour instead. A disabled arrow takes the gray text colour.
    if (SkinData.IsSkinned() && own && editSection && !edit.SkinData.CustomFont()) {
        if (renderState > 0)
            return ResolveSkinColor(own->Props[std::size_t(own->States < 2 ? 0 : 1)].FontColor[FontColorEntry::fcText]);
        return ResolveSkinColor(editSection->Props[TsLook::Normal].FontColor[FontColorEntry::fcText]);
    }
    return isEnabled() ? framework::FromQColor(palette().color(QPalette::WindowText)) : ResolveSkinColor(framework::clGrayText);
}

void TsTimerSpeedButton::PaintGlyph(Bitmap32& cache, int renderState) {
    const TColor colour = GlyphColor(renderState);
    for (const TsArrowGlyph::Row& row : ArrowGlyph(isUpArrow_, width(), height()).Rows)
        FillSolid(cache, {row.Left, row.Y, row.Right + 1, row.Y + 1}, colour);
}

void TsTimerSpeedButton::PaintPlain(QPainter& painter) {
    const QRect face = rect();
    // The same condition that makes RenderState report pressed swaps the edge colours below for a
    // sunken face.
    const bool pressed = Down() || (Held() && SkinData.MouseOver);
    painter.fillRect(face, framework::ToQColor(framework::clBtnFace));
    painter.setPen(framework::ToQColor(pressed ? framework::clBtnShadow : framework::clBtnHighlight));
    painter.drawLine(face.topLeft(), face.topRight());
    painter.drawLine(face.topLeft(), face.bottomLeft());
    painter.setPen(framework::ToQColor(pressed ? framework::clBtnHighlight : framework::clBtnShadow));
    painter.drawLine(face.bottomLeft(), face.bottomRight());
    painter.drawLine(face.topRight(), face.bottomRight());
    const QColor glyph = framework::ToQColor(GlyphColor(0));
    for (const TsArrowGlyph::Row& row : ArrowGlyph(isUpArrow_, width(), height()).Rows)
        painter.fillRect(QRect(QPoint(row.Left, row.Y), QPoint(row.Right, row.Y)), glyph);
}

void TsTimerSpeedButton::Click() {
    // Errors from stepping go to CallSafely. The press is cancelled first and the error rethrown,
    // so repeating stops before it is reported.
    framework::CallSafely([this] {
        try {
            spinner_->ArrowClicked(this);
        } catch (...) {
            // The error dialog that follows must not find the arrow still held and repeating.
            CancelPress();
            throw;
        }
    });
}

void TsTimerSpeedButton::RepeatTick() {
    // setInterval on a running QTimer restarts it, so after the first tick repeats come every
    // kNextRepeatMs.
    repeatTimer_.setInterval(kNextRepeatMs);
    // The repeat stops itself when the button was released without a release event, or when a
    // modal window blocks the arrow.
    if (!Held() || ControlAccess().IsBlocked(this)) {
        CancelPress();
        return;
    }
    Click();
}

void TsTimerSpeedButton::PressEnded(bool) {
    // Both a release and a cancel end up here, so the repeat timer never outlives the press.
    repeatTimer_.stop();
    SetDown(false);
}

void TsTimerSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A focusable edit is focused first, so arrow presses step the value of a focused edit.
    if (QWidget* focus = spinner_->FocusControl(); focus->focusPolicy() != Qt::NoFocus && !focus->hasFocus())
        focus->setFocus(Qt::MouseFocusReason);
    // SetDown comes before the base press so the pressed look is built from the first fade. The
    // timer restarts at the first delay on every press, double-clicks included.
    SetDown(true);
    TsSpeedButton::mousePressEvent(event);
    repeatTimer_.setInterval(kFirstRepeatMs);
    repeatTimer_.start();
}

void TsTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Held())
        SetDown(false);
    // The release clicks once more over the arrow; then the repeat stops (PressEnded).
    TsSpeedButton::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- the spinner

TsSpinButton::TsSpinButton(TsBaseSpinEdit* edit) : QWidget(edit), edit_(edit) {
    setObjectName(QStringLiteral("Spinner"));
    setCursor(Qt::ArrowCursor);
    // The arrows cover it: an arrow's repaint need not paint the edit behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the width is set here; the edit's layout gives the height, and resizeEvent places the
    // arrows.
    resize(kDefaultWidth, height());
    arrowUp_ = new TsTimerSpeedButton(this, true);
    arrowDown_ = new TsTimerSpeedButton(this, false);
}

void TsSpinButton::ArrowClicked(const TsTimerSpeedButton* arrow) {
    // Each arrow reports itself, and its direction decides the edit's step.
    if (arrow->IsUpArrow())
        edit_->UpClick();
    else
        edit_->DownClick();
}

bool TsSpinButton::HandleCommand(int command, int, std::intptr_t lParam, std::intptr_t& result) {
    // For an unskinned edit every command falls back to the default handling.
    if (!edit_->Skinned())
        return false;
    switch (command) {
    case SKC_IS_SKINNED:
        result = 1;
        return true;
    case SKC_GET_BACKGROUND: {
        // What the edit shows behind the spinner; the colour the edit gives its children.
        auto& info = *reinterpret_cast<TsBackgroundInfo*>(lParam);
        const Bitmap32* backdrop = &edit_->SpinnerBackdrop();
        // A backdrop that does not match the spinner's size is refreshed by rebuilding the edit's
        // picture. If that fails, the asker is told the background is not ready.
        if (backdrop->Width() != width() || backdrop->Height() != height()) {
            if (!edit_->PrepareCache()) {
                info.Kind = TsBgKind::NotReady;
                return true;
            }
            backdrop = &edit_->SpinnerBackdrop();
        }
        AnswerWithBitmap(info, backdrop, {0, 0});
        // The background colour is asked of the edit, so the arrows blend with the edit's colour,
        // not the spinner's.
        info.Color = TColor(framework::SendSkinCommand(edit_, SKC_GET_CONTROL_COLOR));
        return true;
    }
    case SKC_GET_CONTROL_COLOR:
        result = framework::SendSkinCommand(edit_, SKC_GET_CONTROL_COLOR);
        return true;
    case SKC_IS_PREPARING:
        // While the edit's picture is locked for updating, the arrows are told the background is
        // still being prepared.
        result = edit_->SkinData.UpdateLock ? 1 : 0;
        return true;
    case SKC_PARENT_UPDATED:
        // Swallowed, so no further handling runs for it.
        return true;
    default:
        return false;
    }
}

bool TsSpinButton::event(QEvent* event) {
    if (framework::AnswerSkinCommand(event, this, &TsSpinButton::HandleCommand))
        return true;
    return QWidget::event(event);
}

void TsSpinButton::paintEvent(QPaintEvent* event) {
    // Unskinned the arrows paint themselves, and cover the spinner.
    if (!edit_->Skinned() || ScreenPaintingHeld())
        return;
    QPainter painter(this);
    // Disabled or cold, the edit's picture holds the arrows as they look (blended when disabled;
    // an arrow changes its look only while the edit is hot).
    if (!edit_->isEnabled() || (!edit_->Hot() && !edit_->SkinData.BackgroundStale)) {
        // x() and y() are the spinner's place in the edit, so this copies the part of the edit's
        // picture that already holds the arrows.
        if (const Bitmap32* cache = edit_->SkinData.CacheBitmap.get())
            DrawOpaque(painter, {0, 0}, *cache, RectAt(x(), y(), width(), height()));
        return;
    }
    // Hot and up to date, the arrows are painted here, each from its own cache or fade frame, into
    // the damaged region.
    PaintWindowlessChildren(painter, event->region(), this, TsVisibility::Required, {0, 0});
}

void TsSpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A too-narrow width is widened and the method returns. The resize this causes comes back here
    // with the new width and lays out the arrows.
    if (width() < kMinimumWidth) {
        resize(kMinimumWidth, height());
        return;
    }
    const int h = height();
    if (h == 0)
        return;
    // The upper arrow gets the rounded-down half and the lower one the rest: a height of 17 gives
    // 8 and 9.
    arrowUp_->setGeometry(0, 0, width(), h / 2);
    arrowDown_->setGeometry(0, arrowUp_->height(), width(), h - arrowUp_->height());
}

// ---------------------------------------------------------------- the edit

TsBaseSpinEdit::TsBaseSpinEdit(QWidget* parent) : TsEdit(parent), spinner_(new TsSpinButton(this)) {
    LayOutSpinner();
}

void TsBaseSpinEdit::SetShowSpinButtons(bool on) {
    showSpinButtons_ = on;
    spinner_->setVisible(on);
    LayOutSpinner();
}

QRect TsBaseSpinEdit::SpinnerRect() const {
    // Moved by the border width, into the coordinates inside the edit's border.
    return spinner_->geometry().translated(-kEditFrame, -kEditFrame);
}

void TsBaseSpinEdit::LayOutSpinner() {
    // Left = width - spinner width - 4 and Top = 0 in client coordinates, inside the border.
    spinner_->setGeometry(width() - spinner_->width() - kSpinnerRightGap + kEditFrame, kEditFrame, spinner_->width(),
                          std::max(0, height() - kSpinnerHeightReduction));
    // The text stops where the spinner begins.
    setTextMargins(0, 0, showSpinButtons_ ? spinner_->width() : 0, 0);
}

void TsBaseSpinEdit::resizeEvent(QResizeEvent* event) {
    TsEdit::resizeEvent(event);
    LayOutSpinner();
}

void TsBaseSpinEdit::ForArrows(const std::function<void(TsTimerSpeedButton&)>& action) {
    // Always the up arrow first, then the down arrow.
    action(*spinner_->ArrowUp());
    action(*spinner_->ArrowDown());
}

void TsBaseSpinEdit::PaintOverText(Bitmap32& cache) {
    // The arrows' looks were made over the old picture: their fades end with it. Nothing else
    // ends them (the caret's blinking and typing leave the picture as it is).
    ForArrows([](TsTimerSpeedButton& arrow) {
        arrow.StopFade();
        arrow.SkinData.BackgroundStale = true;
    });
    const QRect place = spinner_->geometry();
    // An empty spinner or a failed allocation leaves an empty backdrop. The spinner's size check
    // then rebuilds the edit's picture when an arrow next asks for it.
    if (place.isEmpty() || !spinnerBackdrop_.SetSize(place.width(), place.height())) {
        spinnerBackdrop_ = Bitmap32{};
        return;
    }
    // The copy is taken before any arrow is drawn into the picture, so the spinner hands the
    // arrows the edit without arrows as their background.
    CopyBlock(spinnerBackdrop_, 0, 0, cache, RectAt(place.x(), place.y(), place.width(), place.height()));
    // Hot, the platform shows the edit and the spinner paints the arrows over it; cold, the
    // picture holds them.
    if (!showSpinButtons_ || Hot())
        return;
    ForArrows([&](TsTimerSpeedButton& arrow) {
        if (!arrow.PrepareCache())
            return;
        const Bitmap32& image = *arrow.SkinData.CacheBitmap;
        // Each arrow sits at the spinner's place plus its own offset in the spinner. An arrow
        // whose cache cannot be built is left out of the picture.
        CopyBlock(cache, place.x() + arrow.x(), place.y() + arrow.y(), image, RectOf(image));
    });
}

bool TsBaseSpinEdit::event(QEvent* event) {
    // The manager's announcements and its end of every fade reach the arrows through the edit.
    int forwarded = 0;
    std::intptr_t lParam = 0;
    if (event->type() == framework::kSkinCommandEventType) {
        const auto* command = static_cast<const framework::SkinCommandEvent*>(event);
        const int number = command->Command();
        if (number == SKC_SKIN_LOADED || number == SKC_SKIN_REMOVED || number == SKC_SKIN_REFRESH ||
            number == SKC_STOP_FADING) {
            forwarded = number;
            // The lParam is kept, so each arrow can still tell whether the command came from its
            // own manager.
            lParam = command->LParam();
        }
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        ForArrows([](TsTimerSpeedButton& arrow) { arrow.ForgetPointer(); });
    const bool handled = TsEdit::event(event);
    if (forwarded != 0) {
        // The edit handles the command first, then each arrow gets it and the spinner repaints
        // with the new looks.
        ForArrows([&](TsTimerSpeedButton& arrow) { framework::SendSkinCommand(&arrow, forwarded, 0, lParam); });
        spinner_->update();
    }
    return handled;
}

void TsBaseSpinEdit::Beep() { QApplication::beep(); }

void TsBaseSpinEdit::UpClick() {
    // Read-only edits only beep. An OnUpClick handler takes the place of stepping; it is not run
    // in addition.
    if (isReadOnly())
        Beep();
    else if (OnUpClick)
        OnUpClick(this);
    else
        StepUp();
}

void TsBaseSpinEdit::DownClick() {
    if (isReadOnly())
        Beep();
    else if (OnDownClick)
        OnDownClick(this);
    else
        StepDown();
}

bool TsBaseSpinEdit::IsValidChar(QChar ch, bool& replaced) const {
    replaced = false;
    if (ch == kBackspace || ch == kEscape)
        return true;
    // Tab and Enter count as valid, but replaced tells keyPressEvent to swallow the key.
    if (ch == kTab || ch == kEnter) {
        replaced = true;
        return true;
    }
    if (ch == kMinus) {
        if (!allowNegative_)
            return false;
        const auto* spin = dynamic_cast<const TsSpinEdit*>(this);
        // A spin edit other than TsSpinEdit counts its minimum as 0.
        const int minValue = spin != nullptr ? spin->MinValue() : 0;
        const int selectionBegin = hasSelectedText() ? selectionStart() : cursorPosition();
        const int selectionLength = static_cast<int>(selectedText().size());
        const QString current = text();
        if (minValue > 0 || selectionBegin != 0)
            return false;
        // A minus must go at the start, with a minimum of 0 or below. If the text already has one,
        // the selection must cover all but at most one character: with "-12" and the caret at 0 it
        // is refused, with all of "-5" selected it is accepted.
        return !current.contains(kMinus) || selectionLength >= current.size() - 1;
    }
    // Control characters always pass; when the editor is disabled they are the only ones that do.
    const bool control = ch.unicode() < kFirstPrintable;
    if (editorEnabled_)
        return control || (ch >= QChar(u'0') && ch <= QChar(u'9'));
    return control;
}

void TsBaseSpinEdit::keyPressEvent(QKeyEvent* event) {
    // A key handler that consumes the key stops all further handling.
    if (framework::FireKeyDown(OnKeyDown, this, *event))
        return;
    // Up and Down without Ctrl or Alt step the value and never reach the text editing.
    if (event->key() == Qt::Key_Up && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        framework::CallSafely([this] { UpClick(); });
        return;
    }
    if (event->key() == Qt::Key_Down && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        framework::CallSafely([this] { DownClick(); });
        return;
    }
    const QString typed = event->text();
    // Only single printable characters without Ctrl are checked; Delete, shortcuts and keys
    // without text pass to the default handling.
    if (typed.size() == 1 && typed[0].unicode() != kDeleteCharacter &&
        !(event->modifiers() & Qt::ControlModifier)) {
        bool replaced = false;
        if (!IsValidChar(typed[0], replaced)) {
            Beep();
            return;
        }
        if (replaced)
            return;
    }
    // The framework's own edit handling, without the key handler it already had.
    LimitedKeyPress(event);
}

void TsBaseSpinEdit::focusOutEvent(QFocusEvent* event) {
    TsEdit::focusOutEvent(event);
    // Exited runs after the base focus handling, and errors from it go to CallSafely.
    framework::CallSafely([this] { Exited(); });
}

TsSpinEdit::TsSpinEdit(QWidget* parent) : TsBaseSpinEdit(parent) { setText(QStringLiteral("0")); }

int TsSpinEdit::Value() const {
    const QString current = text();
    if (current.isEmpty())
        return 0;
    // Empty text counts as 0, but text that does not parse counts as the minimum.
    return framework::StrToIntDef(current.toStdString(), minValue_);
}

int TsSpinEdit::CheckValue(int value) const {
    // Both limits at 0 mean no range. A minimum of 5 with a maximum of 0 raises 3 to 5 and leaves
    // 1000 as it is. A range of -10 to 10 lowers 20 to 10.
    int result = value < 0 && !AllowNegative() ? std::max(0, minValue_) : value;
    if (minValue_ != 0 || maxValue_ != 0) {
        if (value < minValue_)
            result = minValue_;
        else if (maxValue_ != 0 && value > maxValue_)
            result = maxValue_;
    }
    return result;
}

void TsSpinEdit::SetValue(int value) { setText(QString::number(CheckValue(value))); }

int TsSpinEdit::SteppedValue(std::int64_t count) const {
    // The sum is taken in 64 bits and clamped, so INT_MAX plus one step stays INT_MAX instead of
    // wrapping.
    const std::int64_t next = std::int64_t(Value()) + count * std::int64_t(increment_);
    return int(std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TsSpinEdit::StepUp() { SetValue(SteppedValue(1)); }

void TsSpinEdit::StepDown() { SetValue(SteppedValue(-1)); }

void TsSpinEdit::WheelBy(int delta) {
    if (isReadOnly())
        return;
    // The division truncates: 240 is two steps and 60 is none. SetValue still runs and applies
    // CheckValue again.
    SetValue(SteppedValue(delta / kWheelNotch));
}

void TsSpinEdit::wheelEvent(QWheelEvent* event) {
    framework::CallSafely([&] { WheelBy(event->angleDelta().y()); });
    // Accepted even when read-only, so the wheel never scrolls the edit's container.
    event->accept();
}

void TsSpinEdit::Exited() {
    // A bare or signed zero left by typing becomes "0" before the range check.
    if (text() == QStringLiteral("-0") || text() == QStringLiteral("-"))
        setText(QStringLiteral("0"));
    // Text is rewritten only when the value falls outside the limits, so a valid entry keeps its
    // exact text.
    if (CheckValue(Value()) != Value())
        SetValue(Value());
}

void TsSpinEdit::keyPressEvent(QKeyEvent* event) {
    const bool paste = event->matches(QKeySequence::Paste);
    if (paste || event->matches(QKeySequence::Cut)) {
        // Cut and paste do nothing when the editor is disabled or read-only; copy is not affected.
        if (!EditorEnabled() || isReadOnly())
            return;
        if (!paste) {
            cut();
            return;
        }
        const int before = Value();
        PasteWithinLimit();
        // A paste that leaves no integer in the edit restores the previous value as a number;
        // empty text was 0.
        if (!IsIntegerText(text()))
            setText(QString::number(before));
        return;
    }
    TsBaseSpinEdit::keyPressEvent(event);
}

} // namespace skin
