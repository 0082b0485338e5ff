// The parts of GridTable that change which rows are shown and in what order: the filter and
// the multi-key sort. Both work on vectors of row indices; stored cells never move.

#include "core/grid/filtercondition.h"
#include "core/grid/gridtable.h"

#include <algorithm>

namespace sq {
namespace {

constexpr std::uint32_t NotShown = UINT32_MAX;

// One sort key with what its comparison needs, looked up once per sort.
struct KeyColumn
{
    const ColumnStore* texts = nullptr;
    const CellKeys* keys = nullptr;
    bool ascending = true;
};

// Compares two rows in one column; blank cells come after all others whatever the direction.
int compareByKey(const KeyColumn& key, RowId a, RowId b, TextCollation collation)
{
    const CellValue& x = key.keys->value(a);
    const CellValue& y = key.keys->value(b);
    const bool blankX = x.kind == CellKind::Blank;
    const bool blankY = y.kind == CellKind::Blank;
    if (blankX || blankY)
        return blankX == blankY ? 0 : (blankX ? 1 : -1);
    int order = 0;
    if (x.kind == y.kind && (x.kind == CellKind::Number || x.kind == CellKind::Date)) {
        order = (x.value > y.value) - (x.value < y.value);
    } else {
        const std::uint64_t px = key.keys->prefix(a);
        const std::uint64_t py = key.keys->prefix(b);
        if (collation == TextCollation::Bytes && px != py)
            order = px < py ? -1 : 1;
        else
            order = CompareTextPrefix(key.texts->text(a), key.texts->text(b), collation);
    }
    return key.ascending ? order : -order;
}

} // namespace

const CellKeys& GridTable::keysOf(int stored) const
{
    auto& keys = m_keys.at(static_cast<std::size_t>(stored));
    if (!keys)
        keys = std::make_unique<CellKeys>(m_columns[static_cast<std::size_t>(stored)], m_formats.program,
                                          m_formats.swapped, m_formats.reportSpelling);
    return *keys;
}

void GridTable::rebuildShown()
{
    m_shown.clear();
    for (RowId row : m_order) {
        if (m_hidden[row] == 0) {
            m_position[row] = static_cast<std::uint32_t>(m_shown.size());
            m_shown.push_back(row);
        } else {
            m_position[row] = NotShown;
        }
    }
}

// ---- Filter -------------------------------------------------------------------------------

void GridTable::applyFilter(int displayColumn, std::string_view condition)
{
    std::string wildcards(condition);
    std::replace(wildcards.begin(), wildcards.end(), '_', '?');
    filterRows(storedColumn(displayColumn), wildcards);
}

void GridTable::applyCheckedFilter()
{
    filterRows(-1, "(*");
}

void GridTable::filterRows(int stored, const std::string& condition)
{
    const FilterCondition filter(condition, m_formats.locale);
    for (RowId row : m_order) {
        const bool match = stored < 0 ? filter.matches(rowNumberText(row))
                                      : filter.matches(m_columns[static_cast<std::size_t>(stored)].text(row));
        m_hidden[row] = match ? 0 : 1;
    }
    m_filterStoredColumn = stored;
    m_filterCondition = condition;
    m_filterActive = true;
    rebuildShown();
}

void GridTable::removeFilter()
{
    std::fill(m_hidden.begin(), m_hidden.end(), std::uint8_t{0});
    m_filterActive = false;
    rebuildShown();
}

bool GridTable::filterActive() const noexcept
{
    return m_filterActive;
}

int GridTable::filterColumn() const noexcept
{
    return m_filterStoredColumn < 0 ? 0 : displayColumn(m_filterStoredColumn);
}

const std::string& GridTable::filterCondition() const noexcept
{
    return m_filterCondition;
}

// ---- Sorting ------------------------------------------------------------------------------

void GridTable::clearSortKeys()
{
    m_sortKeys.clear();
}

void GridTable::addSortKey(int displayColumn, bool ascending)
{
    m_sortKeys.push_back({storedOrThrow(displayColumn), ascending});
}

const std::vector<SortKey>& GridTable::sortKeys() const noexcept
{
    return m_sortKeys;
}

void GridTable::sort()
{
    if (m_sortKeys.empty() || m_shown.size() < 2)
        return;
    std::vector<KeyColumn> keys;
    for (const SortKey& key : m_sortKeys) {
        const auto stored = static_cast<std::size_t>(key.storedColumn);
        keys.push_back({&m_columns[stored], &keysOf(key.storedColumn), key.ascending});
    }
    const TextCollation collation = CurrentTextCollation();
    std::vector<RowId> sorted = m_shown;
    std::stable_sort(sorted.begin(), sorted.end(), [&](RowId a, RowId b) {
        for (const KeyColumn& key : keys) {
            if (const int order = compareByKey(key, a, b, collation); order != 0)
                return order < 0;
        }
        return false;
    });
    // Hidden rows keep their places in the display order; the shown ones take the new order.
    auto next = sorted.begin();
    for (RowId& slot : m_order)
        if (m_hidden[slot] == 0)
            slot = *next++;
    rebuildShown();
}

bool GridTable::captionClickSort(int displayColumn, bool shift)
{
    if (displayColumn < 1 || displayColumn >= columnCount() || m_shown.size() < 2)
        return false;
    const int stored = storedOrThrow(displayColumn);
    const auto key = std::find_if(m_sortKeys.begin(), m_sortKeys.end(),
                                  [stored](const SortKey& k) { return k.storedColumn == stored; });
    if (!shift) {
        if (m_sortKeys.size() == 1 && key != m_sortKeys.end())
            key->ascending = !key->ascending;
        else
            m_sortKeys = {SortKey{stored, true}};
    } else if (key == m_sortKeys.end()) {
        m_sortKeys.push_back({stored, true});
    } else {
        key->ascending = !key->ascending;
    }
    sort();
    return true;
}

int GridTable::compareCells(int stored, RowId a, RowId b) const
{
    const KeyColumn key{&m_columns.at(static_cast<std::size_t>(stored)), &keysOf(stored), true};
    return compareByKey(key, a, b, CurrentTextCollation());
}

} // namespace sq
