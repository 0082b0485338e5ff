#pragma once
// The item model of a results grid: a thin window onto a GridTable. Model columns are the data
// columns of the table (display column c is model column c - 1); the row-number column with its
// check marks is the vertical header. No item exists per cell; every answer is read from the
// table, and changes are announced in batches (a new order is one layoutChanged, a filter one
// reset, many check marks one header change).

#include <QAbstractTableModel>

#include <functional>

namespace sq {

class GridTable;

class GridModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridModel)

public:
    explicit GridModel(GridTable* table, QObject* parent = nullptr);
    ~GridModel() override;

    [[nodiscard]] GridTable* table() const noexcept { return m_table; }
    // Shows another table (a reset of the model).
    void setTable(GridTable* table);
    // Whether a display column shows sequences or alignments (monospaced hints).
    [[nodiscard]] bool isAlignmentColumn(int modelColumn) const;
    // Decides whether a cell's text needs a hint (it does not fit its cell); without a check
    // every non-empty cell has one.
    void setHintCheck(std::function<bool(const QModelIndex&, const QString&)> needsHint);
    // Whether a text is drawn and opened as a web link.
    [[nodiscard]] static bool looksLikeLink(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;

    // Announcements after the table changed.
    void beginTableChange(); // before rows or columns of the table are added
    void endTableChange();
    void beginOrderChange(); // before the shown rows change order (sort)
    void endOrderChange();
    void beginFilterChange(); // before rows are hidden or shown
    void endFilterChange();
    void rowMarksChanged(); // check marks and row numbers of the shown rows
    void coloursChanged();  // group colours of the shown rows
    // Moves a data column in the table and tells the views; false when the table refuses.
    bool moveColumn(int fromModelColumn, int toModelColumn);

private:
    GridTable* m_table;
    std::function<bool(const QModelIndex&, const QString&)> m_needsHint;
};

} // namespace sq
