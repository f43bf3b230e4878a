// Events and line lists of the standard controls.
#include "framework/widgets/StdCtrls.h"

#include "framework/widgets/Application.h"
#include "framework/widgets/Forms.h"
#include "framework/widgets/QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QMenu>

#include <memory>

#include <algorithm>

namespace framework {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::Clicked);
}

void TButton::Clicked() {
    if (modalResult_ != 0)
        if (TForm* form = GetParentForm(this))
            form->SetModalResult(modalResult_);
    if (OnClick)
        CallSafely([this] { OnClick(this); });
}

void TButton::Click() {
    if (isEnabled())
        click();
}

void SetControlColor(QWidget* control, TColor color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    control->setPalette(palette);
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            CallSafely([this] { OnChange(this); });
    });
}

void TEdit::SetMaxLength(int length) { maxLength_ = std::max(length, 0); }

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (FireKeyDown(OnKeyDown, this, *event))
        return;
    LimitedKeyPress(event);
}

void TEdit::LimitedKeyPress(QKeyEvent* event) {
    if (maxLength_ > 0 && !isReadOnly()) {
        if (event->matches(QKeySequence::Paste)) {
            PasteWithinLimit();
            return;
        }
        // A typed character that would make the text longer than the limit (and than it is: a
        // longer text the program wrote can still be shortened) is turned away.
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
        const qsizetype after = text().size() - selectedText().size() + typed.size();
        if (printable && after > std::max<qsizetype>(maxLength_, text().size()))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's Paste keeps to the limit as the key does.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste")); paste && maxLength_ > 0) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &TEdit::PasteWithinLimit);
    }
    menu->exec(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event) {
    const QString before = text();
    QLineEdit::dropEvent(event);
    CutInsertToLimit(before);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString before = text();
    QLineEdit::inputMethodEvent(event);
    CutInsertToLimit(before);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    const QString before = text();
    QLineEdit::mouseReleaseEvent(event);
    CutInsertToLimit(before);
}

void TEdit::CutInsertToLimit(const QString& before) {
    const QString after = text();
    if (maxLength_ <= 0 || after.size() <= maxLength_)
        return;
    // The inserted run lies between what the two texts share at their start and at their end.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    const qsizetype insertedEnd = after.size() - end;
    // As for a paste, a longer text the program wrote keeps its length but takes nothing more.
    const qsizetype excess = std::min(after.size() - maxLength_, insertedEnd - start);
    if (excess <= 0)
        return;
    setSelection(int(insertedEnd - excess), int(excess));
    del();
}

void TEdit::PasteWithinLimit() {
    QString pasted = QGuiApplication::clipboard()->text();
    // The platform's edit takes one line of a pasted text.
    if (const qsizetype lineEnd = pasted.indexOf(QLatin1Char('\n')); lineEnd >= 0)
        pasted.truncate(lineEnd);
    if (maxLength_ > 0) {
        const qsizetype room = maxLength_ - (text().size() - selectedText().size());
        pasted.truncate(std::max<qsizetype>(room, 0));
    }
    if (!pasted.isEmpty() || hasSelectedText())
        insert(pasted);
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

int TMemo::LineCount() const { return document()->isEmpty() ? 0 : document()->blockCount(); }

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    if (document()->isEmpty())
        return lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines.push_back(FromQString(block.text()));
    return lines;
}

void TMemo::AddLine(const std::string& line) {
    // As with the platform's line list, an appended line cannot be undone (nor can what was
    // typed before it); a log that grows by thousands of lines keeps no undo steps for them.
    QTextDocument* text = document();
    const bool undo = text->isUndoRedoEnabled();
    text->setUndoRedoEnabled(false);
    if (isVisible()) {
        appendPlainText(ToQString(line));
    } else {
        AppendOutOfSight(ToQString(line));
    }
    text->setUndoRedoEnabled(undo);
}

void TMemo::AppendOutOfSight(const QString& line) {
    // The line goes straight into the document: it is not laid out (shaping it costs more than
    // the rest of the append, and its layout would be kept), and the scroll bars wait for the
    // memo to be shown. The lines are laid out as they are shown, as for a text set whole.
    QTextDocument* text = document();
    const QSignalBlocker quiet(text->documentLayout());
    QTextCursor end(text);
    end.beginEditBlock(); // a cursor moved inside an edit block does not lay its line out
    end.movePosition(QTextCursor::End);
    if (!text->isEmpty())
        end.insertBlock();
    end.insertText(line);
    end.endEditBlock();
    appendedOutOfSight_ = true;
}

void TMemo::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event); // adjusts the scroll bars to every line
    // As after lines appended through the edit's own append while hidden: the caret in view.
    // A caret on the last line shows that line whole (the height may leave part of a line over),
    // so that the lines appended next find the log at its end and keep it there.
    if (appendedOutOfSight_) {
        appendedOutOfSight_ = false;
        ensureCursorVisible();
        if (textCursor().block() == document()->lastBlock())
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
}

std::string TMemo::Text() const {
    std::string text;
    for (const std::string& line : Lines())
        text += line + "\r\n";
    return text;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (FireKeyDown(OnKeyDown, this, *event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    MarkWindowless(this);
    // Drawn into its container's image (or over its parent on screen), never filling its own box.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TLabel::SetShowAccelChar(bool show) {
    if (show == showAccelChar_)
        return;
    showAccelChar_ = show;
    FitWidthToText();
    update();
}

int TLabel::TextFlags() const {
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (showAccelChar_)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void TLabel::setText(const QString& text) {
    QLabel::setText(text);
    FitWidthToText();
}

void TLabel::FitWidthToText() {
    if (wordWrap() || text().isEmpty())
        return;
    const QMargins margins = contentsMargins();
    const int needed = fontMetrics().size(TextFlags(), text()).width() + margins.left() + margins.right();
    const int grow = needed - width();
    if (grow <= 0)
        return;
    const bool rightAligned = (QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignRight) != 0;
    setGeometry(rightAligned ? x() - grow : x(), y(), needed, height());
}

bool TLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
        FitWidthToText();
    return handled;
}

void TLabel::paintEvent(QPaintEvent*) {
    // The framework's own label painting: the text in the font's colour, mnemonics as asked.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), TextFlags(), text());
}

void TLabel::SetFontColor(TColor color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(palette);
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

} // namespace framework
