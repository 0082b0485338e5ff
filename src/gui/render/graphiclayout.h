#pragma once
// The content of one query's graphic summary, worked out from a results table without copying
// it: the query's shown rows in the grid's order, grouped into one line per subject (lines in
// the order of each subject's first row), each row a bar at its query span with a bit-score
// class and a strand mark. Lines and bars hold stored row numbers only; the texts stay in the
// table. Needs no display, so the tests check it directly.

#include "core/grid/gridtypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class GridTable;

// The five bit-score classes of the bars, weakest first.
enum class ScoreClass
{
    Below40,
    From40To50,
    From50To80,
    From80To200,
    From200
};
inline constexpr int ScoreClassCount = 5;

[[nodiscard]] ScoreClass ScoreClassOf(double bitScore) noexcept;
// The key text of a class ("<40", "40-50", "50-80", "80-200", ">=200").
[[nodiscard]] std::string_view ScoreClassText(ScoreClass scoreClass) noexcept;

// The display columns the graphic reads; 0 where the table lacks the column.
struct GraphicColumns
{
    int query = 0;
    int subject = 0;
    int scoreText = 0; // "261 bits (564)": the bit score leads
    int score = 0;
    int expect = 0;
    int identitiesText = 0;
    int positivesText = 0;
    int strand = 0;
    int frame = 0;
    int lengthQuery = 0;
    int positionQuery = 0;

    [[nodiscard]] static GraphicColumns of(const GridTable& table);
    // Whether the table can be drawn at all (query, subject and query positions present).
    [[nodiscard]] bool drawable() const noexcept { return query > 0 && subject > 0 && positionQuery > 0; }
};

// One HSP of the graphic.
struct GraphicBar
{
    RowId row = 0;
    long long from = 0; // 1-based query positions, from <= to
    long long to = 0;
    double bitScore = 0;
    ScoreClass scoreClass = ScoreClass::Below40;
    bool reverse = false; // minus strand or a negative frame
};

// One subject of the graphic: its bars are bars()[first, first + count).
struct GraphicLine
{
    RowId firstRow = 0;
    std::size_t first = 0;
    std::size_t count = 0;
};

class GraphicLayout final
{
public:
    GraphicLayout() = default;
    // The graphic of one query (its Query cell text) over the table's shown rows.
    GraphicLayout(const GridTable& table, std::string_view query);

    // The distinct query texts of the shown rows, in the order of their first shown row.
    [[nodiscard]] static std::vector<std::string> queriesOf(const GridTable& table);
    // The query a stored row belongs to: its Query cell, or that of the last row before it in
    // report order that names one (a parse may leave repeated query names out).
    [[nodiscard]] static std::string_view queryOfRow(const GridTable& table, RowId row);

    [[nodiscard]] const std::string& query() const noexcept { return m_query; }
    [[nodiscard]] long long queryLength() const noexcept { return m_queryLength; }
    [[nodiscard]] const GraphicColumns& columns() const noexcept { return m_columns; }
    [[nodiscard]] const std::vector<GraphicLine>& lines() const noexcept { return m_lines; }
    [[nodiscard]] const std::vector<GraphicBar>& bars() const noexcept { return m_bars; }
    [[nodiscard]] std::size_t lineOfBar(std::size_t bar) const;

private:
    void readRow(const GridTable& table, RowId row);

    std::string m_query;
    long long m_queryLength = 0;
    GraphicColumns m_columns;
    std::vector<GraphicLine> m_lines;
    std::vector<GraphicBar> m_bars;
};

// The leading number of a text ("261 bits (564)" gives 261); nothing without one.
[[nodiscard]] double LeadingNumber(std::string_view text, bool* found = nullptr) noexcept;

} // namespace sq
