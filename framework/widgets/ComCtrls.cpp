// Report-style list view, page control and status bar.
#include "framework/widgets/ComCtrls.h"

#include "framework/widgets/Application.h"
#include "framework/base/Cp1251.h"
#include "framework/widgets/Graphics.h"
#include "framework/widgets/ListViewItems.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>

#include <algorithm>

namespace framework {
namespace {

// Every result is vertically centred. taLeftJustify, and any value without a case of its own,
// falls through to left alignment.
Qt::Alignment ToQtAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The page area of a page control with tabs on top: the tab row and the control's 3D border.
constexpr int kPageInsetLeft = 4;
// 24 is kTabBarTop 2 plus kTabBarHeight 20 plus two more pixels, so the pages start below the tab
// row.
constexpr int kPageInsetTop = 24;
constexpr int kPageInsetRight = 4;
constexpr int kPageInsetBottom = 4;
// In LayOutPages, the tab bar spans the control's width less kTabBarLeft on each side.
constexpr int kTabBarLeft = 2;
constexpr int kTabBarTop = 2;
constexpr int kTabBarHeight = 20;

// In paintEvent, each panel's frame starts kPanelGap below the bar's top and stops kPanelGap short
// of its right edge. The text sits kPanelTextIndent inside the frame on both sides.
constexpr int kPanelTextIndent = 3;
constexpr int kPanelGap = 2;

constexpr int kRowAir = 1;      // clear pixels above and below the ink of a row
// RowHeight adds this many pixels to a row, and drawRow takes the same amount off the drawn row,
// so the two must stay equal.
constexpr int kGridLineWidth = 1;

// Every printable Windows-1251 character: the texts a row can hold.
QString Cp1251Repertoire() {
    QString all;
    constexpr int kFirstPrintable = 0x20;
    constexpr int kByteCount = 0x100;
    // Bytes below 0x20 are control codes and are skipped. Every other byte goes through
    // Cp1251ToUnicode.
    for (int byte = kFirstPrintable; byte < kByteCount; ++byte) {
        const char32_t code = Cp1251ToUnicode(static_cast<unsigned char>(byte));
        // Codes that Qt does not count as printable are left out, so they add nothing to the
        // measured ink.
        if (QChar::isPrint(code))
            all += QChar::fromUcs4(code);
    }
    return all;
}

// Gives each row of a list view the height the view asks for.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    explicit RowHeightDelegate(TListView* view) : QStyledItemDelegate(view), view_(view) {}
    // The width comes from the default hint. The height always comes from RowHeight, so with
    // uniform row heights every row includes the grid-line pixel when grid lines are on.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), view_->RowHeight()};
    }

private:
    const TListView* view_;
};

} // namespace

// The model has the view as its parent and lives as long as the view.
TListView::TListView(QWidget* parent) : QTreeView(parent), items_(new ListViewItems(this)) {
    setModel(items_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Without a zero minimum, the header would raise narrow columns to its default minimum section
    // size, and AddColumn could not set a smaller width.
    header()->setMinimumSectionSize(0);
    // The delegate is parented to the view and supplies the height from RowHeight for every row.
    setItemDelegate(new RowHeightDelegate(this));
}

// The new column's index is the count before adding. alignments_ grows in step with the model's
// columns, so entry i belongs to column i. The resize mode and width are set after the model has
// reported the column, so the header already has that section.
void TListView::AddColumn(const QString& caption, int width, TAlignment alignment) {
    const int column = ColumnCount();
    alignments_.push_back(alignment);
    items_->AddColumn(caption, ToQtAlignment(alignment));
    header()->setSectionResizeMode(column, QHeaderView::Fixed);
    setColumnWidth(column, width);
}

int TListView::ColumnCount() const { return items_->columnCount(); }

// An out-of-range column gives taLeftJustify.
TAlignment TListView::ColumnAlignment(int column) const {
    return column >= 0 && column < static_cast<int>(alignments_.size()) ? alignments_[static_cast<std::size_t>(column)]
                                                                          : taLeftJustify;
}

// The row is stored and counted by ItemCount at once. The model reports it to the view only on its
// paced telling.
void TListView::AddItem(const QString& caption, const QStringList& subItems) { items_->AddRow(caption, subItems); }

int TListView::ItemCount() const { return items_->Count(); }

QString TListView::ItemText(int row, int column) const { return items_->Text(row, column); }

void TListView::ClearItems() { items_->Clear(); }

// Turning grid lines on or off changes RowHeight by kGridLineWidth. doItemsLayout makes the view
// ask the delegate for row heights again, and the update repaints the lines.
void TListView::SetGridLines(bool on) {
    gridLines_ = on;
    doItemsLayout();
    viewport()->update();
}

// The measured text height is cached in textRowHeight_, and 0 means measure again. Example: ascent
// 12, descent 3, height 15, ink top -14, ink bottom 2 give aboveBaseline 14 and belowBaseline 3.
// The larger overflow is 2, so the row is 2*2 + 15 + 2 = 21 pixels, or 22 with grid lines.
int TListView::RowHeight() const {
    if (textRowHeight_ == 0) {
        const QFontMetrics metrics(font());
        const QRect ink = metrics.tightBoundingRect(Cp1251Repertoire());
        // The text is centred on the font's box (ascent + descent): ink that reaches beyond the
        // box on one side needs as much room on the other side as well.
        const int aboveBaseline = std::max(metrics.ascent(), -ink.top());
        // bottom() is inclusive, so adding 1 turns it into the number of pixel rows from the
        // baseline down.
        const int belowBaseline = std::max(metrics.descent(), ink.bottom() + 1);
        // Doubling the larger overflow adds equal room on both sides, which keeps the centred text
        // clear of the row's edges at top and bottom.
        textRowHeight_ = 2 * std::max(aboveBaseline - metrics.ascent(), belowBaseline - metrics.descent()) +
                         metrics.height() + 2 * kRowAir;
    }
    // The grid-line pixel is added outside the cache, so toggling grid lines needs no new
    // measurement.
    return textRowHeight_ + (gridLines_ ? kGridLineWidth : 0);
}

void TListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The cached height belongs to the old font. Zeroing it makes RowHeight measure again, and
        // doItemsLayout gives the rows the new height.
        textRowHeight_ = 0;
        doItemsLayout();
    }
    QTreeView::changeEvent(event);
}

void TListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!gridLines_) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    // The row's text is laid out above the pixel row that the grid line takes.
    QStyleOptionViewItem above = option;
    // The row is drawn one pixel shorter, which leaves its bottom pixel row for the horizontal
    // line.
    above.rect.setHeight(option.rect.height() - kGridLineWidth);
    QTreeView::drawRow(painter, above, index);
    // Saving and restoring keeps the grid pen from reaching later painting with this painter.
    painter->save();
    painter->setPen(ToQColor(cl3DLight));
    const QRect row = option.rect;
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    // Starting at minus the header offset makes the vertical lines follow horizontal scrolling.
    // Each line sits on the last pixel of its column: with offset 0 and widths 100 and 50, the
    // lines fall at x 99 and 149.
    int x = -header()->offset();
    for (int column = 0; column < ColumnCount(); ++column) {
        x += columnWidth(column);
        painter->drawLine(x - 1, row.top(), x - 1, row.bottom());
    }
    painter->restore();
}

TTabSheet::TTabSheet(TPageControl* pageControl) : QWidget(pageControl), pageControl_(pageControl) {
    // Registering in the constructor puts the sheet in pages_ and in the tab bar as soon as it
    // exists.
    pageControl->InsertPage(this);
}

void TTabSheet::SetCaption(const QString& caption) {
    caption_ = caption;
    // The page control finds the tab through PageIndex's search. A sheet not in the list changes
    // no tab.
    pageControl_->CaptionChanged(this);
}

int TTabSheet::PageIndex() const {
    // This is a linear search through pages_, reached through friendship. It returns -1 when the
    // sheet is not listed.
    const auto& pages = pageControl_->pages_;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == this)
            return static_cast<int>(i);
    return -1;
}

TPageControl::TPageControl(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this)) {
    tabBar_->setDrawBase(false);
    // The tabs keep their natural widths instead of stretching, and the tab bar draws no base
    // line.
    tabBar_->setExpanding(false);
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
        // A negative index, or the already active one, is ignored. Only changes made through the
        // tab bar reach this handler, so OnChange never fires for SetActivePageIndex.
        if (index < 0 || index == activeIndex_)
            return;
        if (!PageChangeAllowed(index)) {
            // The tab bar is put back with its signals blocked, so this handler does not run again
            // for the restoring change.
            const QSignalBlocker block(tabBar_);
            tabBar_->setCurrentIndex(activeIndex_);
            return;
        }
        SetActivePageIndex(index);
        if (OnChange)
            CallSafely([this] { OnChange(this); });
    });
}

TTabSheet* TPageControl::Page(int index) const {
    // Out of range gives nullptr, so ActivePage is nullptr while activeIndex_ is -1.
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    // QTabBar emits currentChanged when it gets its first tab. Blocking that signal keeps the
    // handler out, and activeIndex_ is set directly below instead: the first page becomes active,
    // and later pages leave it unchanged.
    const QSignalBlocker block(tabBar_);
    tabBar_->addTab(page->Caption());
    if (activeIndex_ < 0)
        activeIndex_ = 0;
    LayOutPages();
}

void TPageControl::CaptionChanged(TTabSheet* page) {
    const int index = page->PageIndex();
    if (index >= 0)
        tabBar_->setTabText(index, page->Caption());
}

// An out-of-range index is ignored. The same index skips the hooks but still resynchronises the
// tab bar and the layout. ActivePageChanging runs while activeIndex_ and the visible page are
// still the old ones. ActivePageChanged runs after LayOutPages has swapped the visibility.
void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount())
        return;
    const bool changing = index != activeIndex_;
    if (changing)
        ActivePageChanging(index);
    activeIndex_ = index;
    {
        // Blocking the signal keeps the currentChanged handler, and with it PageChangeAllowed, out
        // of changes made by this call.
        const QSignalBlocker block(tabBar_);
        tabBar_->setCurrentIndex(index);
    }
    LayOutPages();
    if (changing)
        ActivePageChanged();
}

QRect TPageControl::PageRect() const {
    // For example, a 200x150 control gives QRect(4, 24, 192, 122).
    return QRect(kPageInsetLeft, kPageInsetTop, width() - kPageInsetLeft - kPageInsetRight,
                 height() - kPageInsetTop - kPageInsetBottom);
}

void TPageControl::LayOutPages() {
    tabBar_->setGeometry(kTabBarLeft, kTabBarTop, width() - 2 * kTabBarLeft, kTabBarHeight);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // Every page gets the same rectangle, and only the page at activeIndex_ is visible.
        pages_[i]->setGeometry(PageRect());
        pages_[i]->setVisible(static_cast<int>(i) == activeIndex_);
    }
}

void TPageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutPages();
}

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {}

void TStatusBar::AddPanel(const QString& text, int width) {
    // The previously last panel no longer reaches the right edge, so the whole bar is repainted
    // rather than the new panel alone.
    panels_.push_back(Panel{text, width});
    PanelsChanged();
    update();
}

QString TStatusBar::PanelText(int index) const {
    // An out-of-range index gives an empty string.
    return index >= 0 && index < PanelCount() ? panels_[static_cast<std::size_t>(index)].text : QString();
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (index < 0 || index >= PanelCount())
        return;
    panels_[static_cast<std::size_t>(index)].text = text;
    PanelsChanged();
    // Only the changed panel's rectangle is repainted.
    update(PanelRect(index));
}

int TStatusBar::PanelWidth(int index) const {
    // An out-of-range index gives width 0.
    return index >= 0 && index < PanelCount() ? panels_[static_cast<std::size_t>(index)].width : 0;
}

QRect TStatusBar::PanelRect(int index) const {
    if (index < 0 || index >= PanelCount())
        return QRect();
    int left = 0;
    // The left edge is the sum of the widths of the earlier panels. For example, widths 100, 50
    // and 80 on a 400-pixel bar give panel 1 the span 100 to 150 and panel 2 the span 150 to 400.
    for (int i = 0; i < index; ++i)
        left += PanelWidth(i);
    // The last panel reaches the bar's right edge.
    const int right = index == PanelCount() - 1 ? width() : left + PanelWidth(index);
    return QRect(left, 0, right - left, height());
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBtnFace));
    for (int i = 0; i < PanelCount(); ++i) {
        // Each panel is drawn sunken: shadow on the top and left edges, highlight on the bottom
        // and right. The text is left-aligned and vertically centred inside the indent.
        const QRect panel = PanelRect(i).adjusted(0, kPanelGap, -kPanelGap, 0);
        painter.setPen(ToQColor(clBtnShadow));
        painter.drawLine(panel.topLeft(), panel.topRight());
        painter.drawLine(panel.topLeft(), panel.bottomLeft());
        painter.setPen(ToQColor(clBtnHighlight));
        painter.drawLine(panel.bottomLeft(), panel.bottomRight());
        painter.drawLine(panel.topRight(), panel.bottomRight());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(panel.adjusted(kPanelTextIndent, 0, -kPanelTextIndent, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         PanelText(i));
    }
}

} // namespace framework
