// Packed row texts and the paced telling of new rows to the view.
#include "framework/widgets/ListViewItems.h"

namespace framework {

ListViewItems::ListViewItems(QObject* parent) : QAbstractTableModel(parent) {
    // Being single-shot, the timer keeps at most one telling pending.
    tellLater_.setSingleShot(true);
    connect(&tellLater_, &QTimer::timeout, this, &ListViewItems::TellViewOfNewRows);
}

void ListViewItems::AddColumn(const QString& caption, Qt::Alignment alignment) {
    const int column = columnCount();
    // The begin/end pair around the push tells attached views of the new column.
    beginInsertColumns(QModelIndex(), column, column);
    columns_.push_back({caption, alignment});
    endInsertColumns();
}

Qt::Alignment ListViewItems::ColumnAlignment(int column) const {
    return column >= 0 && column < columnCount() ? columns_[static_cast<std::size_t>(column)].alignment
                                                 : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListViewItems::AddRow(const QString& caption, const QStringList& subItems) {
    // All texts are concatenated in texts_. cellEnds_ holds each cell's end offset, and
    // rowFirstCell_ holds each row's first index into cellEnds_. Rows ("ab", ["c"]) and ("de", [])
    // give "abcde", [2, 3, 5] and [0, 2].
    rowFirstCell_.push_back(cellEnds_.size());
    texts_ += caption;
    cellEnds_.push_back(texts_.size());
    for (const QString& text : subItems) {
        texts_ += text;
        cellEnds_.push_back(texts_.size());
    }
    if (tellLater_.isActive())
        return; // goes with the rows already waiting
    // The view is told at most once per kFrame. After a full frame, or if no telling has happened
    // yet, it is told now. Otherwise the timer waits out the rest of the frame.
    const auto frame = static_cast<qint64>(kFrame.count());
    const qint64 since = sinceTold_.isValid() ? sinceTold_.elapsed() : frame;
    if (since >= frame)
        TellViewOfNewRows();
    else
        tellLater_.start(static_cast<int>(frame - since));
}

QString ListViewItems::Text(int row, int column) const {
    if (row < 0 || row >= Count() || column < 0)
        return QString();
    // A row's cells run from its first cell up to the next row's first cell, or to the end. In the
    // example above, Text(0, 1) gives "c", and Text(1, 1) gives an empty string because cell 3 is
    // not below the end 3.
    const std::size_t first = rowFirstCell_[static_cast<std::size_t>(row)];
    const std::size_t end = row + 1 < Count() ? rowFirstCell_[static_cast<std::size_t>(row) + 1] : cellEnds_.size();
    const std::size_t cell = first + static_cast<std::size_t>(column);
    if (cell >= end)
        return QString();
    const qsizetype start = cell == 0 ? 0 : cellEnds_[cell - 1];
    return texts_.mid(start, cellEnds_[cell] - start);
}

void ListViewItems::Clear() {
    // Inside the reset, the pending timer is stopped. Invalidating sinceTold_ makes the next
    // AddRow tell the view at once.
    beginResetModel();
    tellLater_.stop();
    sinceTold_.invalidate();
    texts_.clear();
    texts_.squeeze();
    cellEnds_ = {};
    rowFirstCell_ = {};
    toldRows_ = 0;
    endResetModel();
}

void ListViewItems::TellViewOfNewRows() {
    // The timestamp restarts even when there is nothing new to tell. All untold rows, from
    // toldRows_ to Count() - 1, go to the view in a single insertion.
    sinceTold_.start();
    if (toldRows_ == Count())
        return;
    beginInsertRows(QModelIndex(), toldRows_, Count() - 1);
    toldRows_ = Count();
    endInsertRows();
}

// Views see only the rows that have been told, and data refuses the rest.
int ListViewItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : toldRows_; }

int ListViewItems::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListViewItems::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= toldRows_)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Every cell of a column shares that column's alignment.
        return int(ColumnAlignment(index.column()));
    default:
        return QVariant();
    }
}

QVariant ListViewItems::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return columns_[static_cast<std::size_t>(section)].caption;
    case Qt::TextAlignmentRole:
        return int(columns_[static_cast<std::size_t>(section)].alignment);
    default:
        return QVariant();
    }
}

Qt::ItemFlags ListViewItems::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable flag is set, so cells are read-only, and every item is a leaf.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

} // namespace framework
