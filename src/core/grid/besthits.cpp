/*
 * Finds each query's best subject. Columns are looked up by caption, ignoring ASCII case. Rows
 * with an empty query cell are tied to the row that names their query. A first pass over the shown
 * rows, in stored order, keeps the top-scoring row of each query. A second pass, in display order,
 * keeps every shown row whose subject matches that row's subject.
 */
#include "core/grid/besthits.h"

#include "core/grid/gridtable.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sq {

namespace {

struct BestHitColumns
{
    int query = 0;
    int subject = 0;
    int bits = 0; // "Score Text" ("261 bits (564)") when present, else "Score"
    int expect = 0;
};

char lowerAscii(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int columnOf(const GridTable& table, std::string_view caption)
{
    // Display column 0 is never matched, so 0 answers that no column has the caption.
    for (int column = 1; column < table.columnCount(); ++column) {
        const std::string& text = table.caption(column);
        if (text.size() == caption.size() &&
            std::equal(text.begin(), text.end(), caption.begin(),
                       [](char a, char b) { return lowerAscii(a) == lowerAscii(b); }))
            return column;
    }
    return 0;
}

BestHitColumns columnsOf(const GridTable& table)
{
    BestHitColumns c;
    c.query = columnOf(table, "Query");
    c.subject = columnOf(table, "Subject");
    c.bits = columnOf(table, "Score Text");
    if (c.bits == 0)
        c.bits = columnOf(table, "Score");
    c.expect = columnOf(table, "Expect");
    return c;
}

// The leading number of a score text, with "." or "," as decimal point; -1 without one.
double leadingNumber(std::string_view text)
{
    std::string number;
    for (const char c : text) {
        // Leading blanks are skipped and the first other character ends the number: "261 bits
        // (564)" gives 261, and "1,5" gives 1.5.
        if ((c >= '0' && c <= '9') || c == '.')
            number.push_back(c);
        else if (c == ',')
            number.push_back('.');
        else if (c != ' ' || !number.empty())
            break;
    }
    double value = -1;
    if (number.empty() ||
        std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc{})
        return -1;
    return value;
}

} // namespace

std::vector<RowId> QueryOwnerRows(const GridTable& table, int queryColumn)
{
    std::vector<RowId> owners;
    for (RowId row = 0; row < table.rowCount(); ++row) {
        if (!table.cellText(row, queryColumn).empty()) {
            if (!owners.empty())
                owners.push_back(row);
            continue;
        }
        // The vector is built only at the first row without a query; every row before it is its
        // own owner. Rows "A", "", "B", "" give owners 0, 0, 2, 2.
        if (owners.empty()) {
            owners.resize(row);
            for (RowId before = 0; before < row; ++before)
                owners[before] = before;
        }
        owners.push_back(row == 0 ? 0 : owners[row - 1]);
    }
    return owners;
}

bool HasBestHitColumns(const GridTable& table)
{
    const BestHitColumns c = columnsOf(table);
    return c.query > 0 && c.subject > 0 && c.bits > 0;
}

std::vector<RowId> BestHitRows(const GridTable& table)
{
    std::vector<RowId> chosen;
    const BestHitColumns c = columnsOf(table);
    if (c.query <= 0 || c.subject <= 0 || c.bits <= 0)
        return chosen;
    const std::vector<RowId> owners = QueryOwnerRows(table, c.query);
    const auto queryOf = [&](RowId row) {
        return table.cellText(owners.empty() ? row : owners[row], c.query);
    };
    std::vector<RowId> reportOrder(table.shownRows().begin(), table.shownRows().end());
    // Sorting the row ids gives report order, so on an equal score and expect the earlier row
    // stays best: only a strictly higher score or lower expect replaces it.
    std::sort(reportOrder.begin(), reportOrder.end());
    struct Best
    {
        RowId row;
        double bits;
    };
    // The keys view the table's own query cells, which stay in place while this function runs.
    std::unordered_map<std::string_view, Best> best;
    const int expectColumn = c.expect > 0 ? table.storedColumn(c.expect) : -1;
    for (const RowId row : reportOrder) {
        const double bits = leadingNumber(table.cellText(row, c.bits));
        const auto [at, added] = best.try_emplace(queryOf(row), Best{row, bits});
        if (added)
            continue;
        Best& current = at->second;
        const bool higher = bits > current.bits;
        // An equal score falls to the expect cells compared in stored-column order. Without an
        // Expect column the earlier row wins.
        const bool lowerExpect = bits == current.bits && expectColumn >= 0 &&
                                 table.compareCells(expectColumn, row, current.row) < 0;
        if (higher || lowerExpect)
            current = Best{row, bits};
    }
    for (const RowId row : table.shownRows()) {
        // Every shown row was entered in the first pass, so the lookup always finds its query.
        const Best& b = best.at(queryOf(row));
        if (table.cellText(row, c.subject) == table.cellText(b.row, c.subject))
            chosen.push_back(row);
    }
    return chosen;
}

std::size_t CheckBestHits(GridTable& table)
{
    const std::vector<RowId> rows = BestHitRows(table);
    for (const RowId row : rows)
        table.setChecked(row, true);
    return rows.size();
}

} // namespace sq
