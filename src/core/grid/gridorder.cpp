// The parts of GridTable that change which rows are shown and in what order: the filter and
// the multi-key sort. Both work on vectors of row indices; stored cells never move.

#include "core/grid/filtercondition.h"
#include "core/grid/gridtable.h"

#include <algorithm>
#include <cstring>

namespace sq {
namespace {

constexpr std::uint32_t NotShown = UINT32_MAX;
// Sort keys of this many columns stay read after a sort; beyond it, those of columns that are
// no sort key are released, so sorting by every column in turn does not pile them up.
constexpr std::size_t MaxKeptKeyColumns = 4;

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
    } else if (key.keys->textRank(a) != key.keys->textRank(b)) {
        // Ranks follow byte collation; equal ranks are equal texts under any collation.
        order = collation == TextCollation::Bytes
                    ? (key.keys->textRank(a) < key.keys->textRank(b) ? -1 : 1)
                    : CompareTextPrefix(key.texts->text(a), key.texts->text(b), collation);
    }
    return key.ascending ? order : -order;
}

// A row with the image of its first sort key: blank flag, then an integer that orders like
// the key's cells (numbers and dates by value, texts by rank).
struct SortItem
{
    std::uint64_t image = 0;
    RowId row = 0;
    bool blank = false;
};

// Order-preserving integer image of a number.
std::uint64_t orderedBits(double value) noexcept
{
    if (value == 0)
        value = 0; // -0 and +0 are equal
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t Sign = std::uint64_t{1} << 63;
    return (bits & Sign) != 0 ? ~bits : bits | Sign;
}

// How the first key's image is made, when its column allows one: a column of numbers only
// or of dates only orders by value, a column of texts only (under byte collation) by rank.
enum class ImageKind
{
    None,
    Value,
    Text
};

ImageKind imageKindOf(const CellKeys& keys, TextCollation collation)
{
    const std::optional<CellKind> kind = keys.uniformKind();
    if (!kind)
        return ImageKind::None;
    if (*kind == CellKind::Number || *kind == CellKind::Date || *kind == CellKind::Blank)
        return ImageKind::Value;
    return collation == TextCollation::Bytes ? ImageKind::Text : ImageKind::None;
}

SortItem makeItem(const KeyColumn& key, ImageKind image, RowId row)
{
    SortItem item;
    item.row = row;
    const CellValue& value = key.keys->value(row);
    item.blank = value.kind == CellKind::Blank;
    if (item.blank)
        return item;
    item.image = image == ImageKind::Value ? orderedBits(value.value) : key.keys->textRank(row);
    if (!key.ascending)
        item.image = ~item.image;
    return item;
}

// Compares two items by their first key.
int compareFirstKey(const KeyColumn& key, ImageKind image, const SortItem& a, const SortItem& b,
                    TextCollation collation)
{
    if (image == ImageKind::None)
        return compareByKey(key, a.row, b.row, collation);
    if (a.blank || b.blank)
        return a.blank == b.blank ? 0 : (a.blank ? 1 : -1);
    return a.image == b.image ? 0 : (a.image < b.image ? -1 : 1);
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

void GridTable::releaseUnusedKeys()
{
    const auto kept = static_cast<std::size_t>(
        std::count_if(m_keys.begin(), m_keys.end(), [](const auto& keys) { return keys != nullptr; }));
    if (kept <= MaxKeptKeyColumns)
        return;
    for (std::size_t c = 0; c < m_keys.size(); ++c) {
        const bool isKey = std::any_of(m_sortKeys.begin(), m_sortKeys.end(), [c](const SortKey& key) {
            return key.storedColumn == static_cast<int>(c);
        });
        if (!isKey)
            m_keys[c].reset();
    }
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
    releaseUnusedKeys();
    for (const SortKey& key : m_sortKeys) {
        const auto stored = static_cast<std::size_t>(key.storedColumn);
        keys.push_back({&m_columns[stored], &keysOf(key.storedColumn), key.ascending});
    }
    const TextCollation collation = CurrentTextCollation();
    const ImageKind image = imageKindOf(*keys.front().keys, collation);
    std::vector<SortItem> items;
    items.reserve(m_shown.size());
    for (RowId row : m_shown)
        items.push_back(makeItem(keys.front(), image, row));
    std::stable_sort(items.begin(), items.end(), [&](const SortItem& a, const SortItem& b) {
        if (const int order = compareFirstKey(keys.front(), image, a, b, collation); order != 0)
            return order < 0;
        for (std::size_t k = 1; k < keys.size(); ++k) {
            if (const int order = compareByKey(keys[k], a.row, b.row, collation); order != 0)
                return order < 0;
        }
        return false;
    });
    // Hidden rows keep their places in the display order; the shown ones take the new order.
    auto next = items.begin();
    for (RowId& slot : m_order)
        if (m_hidden[slot] == 0)
            slot = (next++)->row;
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
