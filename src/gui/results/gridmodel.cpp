/*
 * Answers every view query directly from the GridTable and converts report bytes to QString on
 * each call; nothing is cached. Shown row r is table row shownRow(r), and model column c is table
 * column c + 1, because table column 0 appears as the vertical header. The begin and end calls
 * wrap table changes so that views reset or reorder; they must be called in pairs around the
 * change.
 */
#include "gui/results/gridmodel.h"

#include "core/grid/gridtable.h"
#include "gui/common/textcodec.h"

#include <QColor>
#include <QFont>

namespace sq {
namespace {

QString rowNumber(const GridTable& table, std::size_t shownIndex)
{
    // The row-number text of the table row shown at this position.
    return QString::fromStdString(table.rowNumberText(table.shownRow(shownIndex)));
}

} // namespace

GridModel::GridModel(GridTable* table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
}

GridModel::~GridModel() = default;

void GridModel::setTable(GridTable* table)
{
    // The reset around the swap keeps views from holding indexes into the old table.
    beginResetModel();
    m_table = table;
    endResetModel();
}

void GridModel::setHintCheck(std::function<bool(const QModelIndex&, const QString&)> needsHint)
{
    m_needsHint = std::move(needsHint);
}

bool GridModel::isAlignmentColumn(int modelColumn) const
{
    // Compared in upper case, so any caption containing Alignment or Aligned Sequence, in any
    // case, counts.
    const QString caption = fromReportBytes(m_table->caption(modelColumn + 1)).toUpper();
    return caption.contains(QStringLiteral("ALIGNMENT")) ||
           caption.contains(QStringLiteral("ALIGNED SEQUENCE"));
}

bool GridModel::looksLikeLink(const QString& text)
{
    return text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table->shownRowCount());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // One less than the table's columns, since table column 0 is the vertical header: a 5-column
    // table gives 4 model columns.
    return parent.isValid() ? 0 : m_table->columnCount() - 1;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes, or indexes from another model, give an empty variant for every role.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const RowId row = m_table->shownRow(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return fromReportBytes(m_table->cellText(row, index.column() + 1));
    case Qt::ToolTipRole: {
        QString text = fromReportBytes(m_table->cellText(row, index.column() + 1));
        // Without a hint check every cell's text is its tooltip; with one, a false answer
        // suppresses the tooltip.
        if (m_needsHint && !m_needsHint(index, text))
            return {};
        return text;
    }
    case Qt::BackgroundRole: {
        // The background is the row's group colour, the same in every column of that row.
        const Rgb colour = m_table->GroupColour(row);
        return QColor(colour.red, colour.green, colour.blue);
    }
    case Qt::ForegroundRole:
        if (looksLikeLink(fromReportBytes(m_table->cellText(row, index.column() + 1))))
            return QColor(Qt::blue);
        return {};
    case Qt::CheckStateRole:
        // Cells carry no check state; the marks belong to the vertical header.
        return {};
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        // Captions answer only the display role.
        if (section < 0 || section >= columnCount() || role != Qt::DisplayRole)
            return {};
        return fromReportBytes(m_table->caption(section + 1));
    }
    if (section < 0 || section >= rowCount())
        return {};
    const auto shownIndex = static_cast<std::size_t>(section);
    switch (role) {
    case Qt::DisplayRole:
        return rowNumber(*m_table, shownIndex);
    case Qt::CheckStateRole:
        // The section is a shown position, so it is mapped through shownRow before the mark is
        // read.
        return m_table->isChecked(m_table->shownRow(shownIndex)) ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // There is no ItemIsEditable or drag flag, so cells can only be selected.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QStringList GridModel::mimeTypes() const
{
    // With no MIME types, the model offers no data for drag and drop.
    return {};
}

void GridModel::beginTableChange()
{
    beginResetModel();
}

void GridModel::endTableChange()
{
    endResetModel();
}

void GridModel::beginOrderChange()
{
    // Sorting only reorders rows, so a layout change is announced rather than a reset.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::endOrderChange()
{
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Hiding or showing rows changes the row count, so a full reset is used.
void GridModel::beginFilterChange()
{
    beginResetModel();
}

void GridModel::endFilterChange()
{
    endResetModel();
}

void GridModel::rowMarksChanged()
{
    // One headerDataChanged covers all shown rows, however many marks changed; an empty grid sends
    // nothing.
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void GridModel::coloursChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

bool GridModel::moveColumn(int fromModelColumn, int toModelColumn)
{
    const int last = columnCount() - 1;
    if (fromModelColumn == toModelColumn || fromModelColumn < 0 || toModelColumn < 0 ||
        fromModelColumn > last || toModelColumn > last)
        return false;
    // beginMoveColumns takes the column the moved one will land before: moving 1 to 3 gives 4,
    // while moving 3 to 1 gives 1.
    const int destination = toModelColumn > fromModelColumn ? toModelColumn + 1 : toModelColumn;
    beginMoveColumns({}, fromModelColumn, fromModelColumn, {}, destination);
    // Table columns are one higher than model columns.
    const bool moved = m_table->moveColumn(fromModelColumn + 1, toModelColumn + 1);
    endMoveColumns();
    return moved;
}

} // namespace sq
