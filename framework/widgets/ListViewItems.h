// The rows of a report-style list view, as the model its tree view shows. Every text of every
// row lies in one packed buffer: a hundred thousand rows of the report take under 20 MB, where
// an item object per row took over 150 MB. A tree view lays out all of its rows again whenever
// rows are inserted, so rows that arrive faster than a display frame are told to the view
// together, at most once a frame; the first row after a quiet frame is told at once.
#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <vector>

namespace framework {

class ListViewItems : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFrame{16};

    explicit ListViewItems(QObject* parent = nullptr);

    void AddColumn(const QString& caption, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int column) const;

    // Appends a row: the caption in column 0, then subItems[i] in column i + 1.
    void AddRow(const QString& caption, const QStringList& subItems);
    // Every row appended, whether the view was told of it yet or not.
    int Count() const { return static_cast<int>(rowFirstCell_.size()); }
    // "" for a row or column that does not exist.
    QString Text(int row, int column) const;
    void Clear();

    // The model: the rows the view has been told of.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void TellViewOfNewRows();

    struct Column {
        QString caption;
        Qt::Alignment alignment;
    };
    std::vector<Column> columns_;
    QString texts_;                         // the cells' texts, one after another
    std::vector<qsizetype> cellEnds_;       // where each cell ends in texts_
    std::vector<std::size_t> rowFirstCell_; // each row's first cell in cellEnds_
    int toldRows_ = 0;
    QElapsedTimer sinceTold_; // invalid: no row told since the last clear
    QTimer tellLater_;
};

} // namespace framework
