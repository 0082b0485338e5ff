/*
 * Shows several report tables as one table without copying their cells. The constructor fixes the
 * merged captions, a per-part map from merged column to the part's own column, and the first
 * merged row of each part. Each accessor turns a merged row and column into a part, its row and
 * its column through placeOf and partColumn, and then asks that part's source. Row 0 holds the
 * merged captions. Each part's column 0, its row numbers, is never mapped. With the report column
 * on, merged column 0 gives each row's report name.
 */
#include "mergedtable.h"

#include <algorithm>
#include <map>

namespace sq {

MergedTableSource::MergedTableSource(std::vector<Part> parts, bool withReportColumn)
    : m_parts(std::move(parts)), m_withReportColumn(withReportColumn)
{
    // A caption that occurs more than once in a table is matched by its occurrence: the second
    // "X" of one report goes with the second "X" of another.
    std::map<std::pair<std::string, int>, int> mergedColumn; // (caption, occurrence) -> index
    // These are gathered first because the width of m_columns is known only once every part's
    // captions have been seen.
    std::vector<std::vector<std::pair<int, int>>> found;     // by part: (merged index, part column)
    std::string scratch;
    for (const Part& part : m_parts) {
        std::map<std::string, int> seen;
        found.emplace_back();
        // Starting at 1 skips each part's row-number column. The captions are read from row 0.
        for (int column = 1; column < part.second->columnCount(); ++column) {
            std::string caption(part.second->text(0, column, scratch));
            // The occurrence counts within one part. For example, if part A has X, Y, X and part B
            // has Y, X, X, Z, the merged columns are X#0, Y#0, X#1 and Z#0 at indices 0 to 3.
            const int occurrence = seen[caption]++;
            // try_emplace keeps the index given by the first part that brought a pair, so merged
            // columns keep the order of first appearance and a new pair takes the next index.
            const auto [at, added] =
                mergedColumn.try_emplace({caption, occurrence}, static_cast<int>(m_captions.size()));
            if (added)
                m_captions.push_back(caption);
            found.back().emplace_back(at->second, column);
        }
    }
    const int offset = m_withReportColumn ? 1 : 0;
    for (std::size_t part = 0; part < m_parts.size(); ++part) {
        // Every merged column starts unmapped at -1, including the report column at 0, and offset
        // shifts each index past it.
        m_columns.emplace_back(m_captions.size() + static_cast<std::size_t>(offset), -1);
        for (const auto& [merged, column] : found[part])
            m_columns[part][static_cast<std::size_t>(merged + offset)] = column;
        m_firstRows.push_back(m_rowCount);
        // Each part contributes its row count minus its caption row. max(…, 1) keeps a part with
        // no rows from wrapping around. For example, parts of 4 and 3 rows give first rows 1 and 4
        // and a total of 1 + 3 + 2 = 6.
        m_rowCount += std::max<std::size_t>(m_parts[part].second->rowCount(), 1) - 1;
    }
}

MergedTableSource::~MergedTableSource() = default;

std::size_t MergedTableSource::rowCount() const
{
    return m_rowCount;
}

int MergedTableSource::columnCount() const
{
    return static_cast<int>(m_captions.size()) + (m_withReportColumn ? 1 : 0);
}

MergedTableSource::Place MergedTableSource::placeOf(std::size_t row) const
{
    // The part that holds a row is the last one whose first row is not past it: with first rows
    // {1, 4}, row 4 maps to part 1, row 1. A part with no data rows shares its first row with the
    // next part, and upper_bound passes over it. Row 0 has no place, so callers handle it before
    // calling this.
    const auto next = std::upper_bound(m_firstRows.begin(), m_firstRows.end(), row);
    const auto part = static_cast<std::size_t>(next - m_firstRows.begin()) - 1;
    return {part, row - m_firstRows[part] + 1};
}

int MergedTableSource::partColumn(std::size_t part, int column) const
{
    return m_columns[part][static_cast<std::size_t>(column)];
}

std::string_view MergedTableSource::text(std::size_t row, int column, std::string& scratch) const
{
    if (row == 0 && isReportColumn(column))
        return ReportCaption;
    if (row == 0)
        return m_captions[static_cast<std::size_t>(column - (m_withReportColumn ? 1 : 0))];
    const Place place = placeOf(row);
    if (isReportColumn(column))
        return m_parts[place.part].first;
    const int from = partColumn(place.part, column);
    // A column the part lacks reads as empty text.
    return from < 0 ? std::string_view() : m_parts[place.part].second->text(place.row, from, scratch);
}

std::optional<double> MergedTableSource::number(std::size_t row, int column) const
{
    // Captions and report names never carry a number, and a missing column has none either.
    if (row == 0 || isReportColumn(column))
        return std::nullopt;
    const Place place = placeOf(row);
    const int from = partColumn(place.part, column);
    return from < 0 ? std::nullopt : m_parts[place.part].second->number(place.row, from);
}

CellLook MergedTableSource::look(std::size_t row, int column) const
{
    if (m_parts.empty())
        return {};
    // The caption row takes the look of the first part's row 0 at column 1, or at column 0 when
    // that part has a single column.
    if (row == 0)
        return m_parts.front().second->look(0, std::min(1, m_parts.front().second->columnCount() - 1));
    const Place place = placeOf(row);
    const int from = partColumn(place.part, column);
    // The report's name and a missing cell take the look of the row's first cell.
    return m_parts[place.part].second->look(place.row, from < 0 ? 1 : from);
}

int MergedTableSource::columnWidth(int column) const
{
    int width = 0;
    // A column is as wide as its widest part, counting only the parts that have it.
    for (std::size_t part = 0; part < m_parts.size(); ++part)
        if (const int from = partColumn(part, column); from >= 0)
            width = std::max(width, m_parts[part].second->columnWidth(from));
    if (isReportColumn(column))
        for (const Part& part : m_parts)
            width = std::max(width, static_cast<int>(part.first.size()) * 7 + 8);
    // 64 is used when no part gives a width.
    return width > 0 ? width : 64;
}

} // namespace sq
