/*
 * Turns the rows of a parsed grid into the layout of one query's graphic summary.
 * GraphicColumns::of finds the needed columns by caption; the constructor keeps the shown rows
 * whose query cell, read through the owner rows when there are any, matches, and readRow turns
 * each row's query span, score and strand into a bar. Bars are grouped into one line per subject
 * in order of first appearance and stored line by line, so each line is a run from first over
 * count that lineOfBar searches. Small parsers read whole numbers with group separators, decimals
 * with point or comma, and start-end spans.
 */
#include "gui/render/graphiclayout.h"

#include "core/grid/besthits.h"
#include "core/grid/gridtable.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace sq {

namespace {

// Indexed by the ScoreClass value, so the order must match the enum from Below40 to From200.
constexpr std::array<std::string_view, ScoreClassCount> ClassTexts{"<40", "40-50", "50-80", "80-200",
                                                                   ">=200"};

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// A whole number written with or without group separators ("1,234", "1.234", "1 234").
long long wholeNumber(std::string_view text) noexcept
{
    // Digits accumulate and separators are skipped, so "1,234" gives 1234; any other character
    // ends the number, so "120 (86)" gives 120.
    long long value = 0;
    for (const char c : text) {
        if (isDigit(c))
            value = value * 10 + (c - '0');
        else if (c != ',' && c != '.' && c != ' ' && c != '\'')
            break;
    }
    return value;
}

// Reads "start-end (span)" into two numbers; false when the text has no such pair.
bool readSpan(std::string_view text, long long& start, long long& end) noexcept
{
    // The search starts at index 1, and with the digit test on the front a text such as "-5" gives
    // no span.
    const std::size_t dash = text.find('-', 1);
    if (text.empty() || !isDigit(text.front()) || dash == std::string_view::npos || dash + 1 >= text.size() ||
        !isDigit(text[dash + 1]))
        return false;
    start = wholeNumber(text.substr(0, dash));
    end = wholeNumber(text.substr(dash + 1));
    // "120-35 (86)" gives start 120 and end 35; a zero on either side counts as no span.
    return start > 0 && end > 0;
}

// "Plus/Minus" and "-2/+1" read as reverse; "Plus/Plus", "+1" and "+2/+3" do not.
bool isReverse(std::string_view strand, std::string_view frame) noexcept
{
    return strand.find("Minus") != std::string_view::npos || frame.find('-') != std::string_view::npos;
}

// Leftmost display column whose caption equals the text ignoring ASCII case; 0 if none.
int columnOf(const GridTable& table, std::string_view caption)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Starts at column 1 so that 0 can mean not found; callers test for a value above 0.
    for (int column = 1; column < table.columnCount(); ++column) {
        const std::string& text = table.caption(column);
        if (text.size() == caption.size() && std::equal(text.begin(), text.end(), caption.begin(),
                                                        [&](char a, char b) { return lower(a) == lower(b); }))
            return column;
    }
    return 0;
}

} // namespace

// Each lower bound is inclusive: 40 falls in From40To50 and 200 in From200.
ScoreClass ScoreClassOf(double bitScore) noexcept
{
    if (bitScore < 40)
        return ScoreClass::Below40;
    if (bitScore < 50)
        return ScoreClass::From40To50;
    if (bitScore < 80)
        return ScoreClass::From50To80;
    if (bitScore < 200)
        return ScoreClass::From80To200;
    return ScoreClass::From200;
}

std::string_view ScoreClassText(ScoreClass scoreClass) noexcept
{
    return ClassTexts[static_cast<std::size_t>(scoreClass)];
}

double LeadingNumber(std::string_view text, bool* found) noexcept
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    double value = 0;
    double scale = 0;
    bool any = false;
    // Digits before the first point or comma form the integer part and later ones are scaled by
    // 0.1, 0.01 and so on: "45.6 bits" gives 45.6, and "1.2.3" stops at the second point with 1.2.
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            any = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if ((c == '.' || c == ',') && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    // Both a real zero and text with no digits return 0; found tells them apart.
    if (found != nullptr)
        *found = any;
    return value;
}

GraphicColumns GraphicColumns::of(const GridTable& table)
{
    GraphicColumns c;
    c.query = columnOf(table, "Query");
    c.subject = columnOf(table, "Subject");
    c.scoreText = columnOf(table, "Score Text");
    c.score = columnOf(table, "Score");
    c.expect = columnOf(table, "Expect");
    c.identitiesText = columnOf(table, "Identities Text");
    c.positivesText = columnOf(table, "Positives Text");
    c.strand = columnOf(table, "Strand");
    c.frame = columnOf(table, "Frame");
    c.lengthQuery = columnOf(table, "Length Query");
    c.positionQuery = columnOf(table, "Position Query");
    return c;
}

std::vector<std::string> GraphicLayout::queriesOf(const GridTable& table)
{
    std::vector<std::string> queries;
    const int column = GraphicColumns::of(table).query;
    if (column <= 0)
        return queries;
    // When owners is not empty the query text is read from owners[row] rather than the row itself,
    // the same lookup the constructor uses.
    const std::vector<RowId> owners = QueryOwnerRows(table, column);
    // seen holds only views for the duplicate test; queries keeps its own copies in order of first
    // appearance.
    std::unordered_set<std::string_view> seen;
    for (const RowId row : table.shownRows()) {
        const std::string_view text = table.cellText(owners.empty() ? row : owners[row], column);
        if (!text.empty() && seen.insert(text).second)
            queries.emplace_back(text);
    }
    return queries;
}

std::string_view GraphicLayout::queryOfRow(const GridTable& table, RowId row)
{
    const int column = GraphicColumns::of(table).query;
    if (column <= 0)
        return {};
    // Counts down without unsigned wrap: at starts one past row and is decremented in the test, so
    // the body sees row, row-1, ..., 0 and returns the nearest non-empty query cell at or above
    // row.
    for (RowId at = row + 1; at-- > 0;)
        if (const std::string_view text = table.cellText(at, column); !text.empty())
            return text;
    return {};
}

GraphicLayout::GraphicLayout(const GridTable& table, std::string_view query)
    : m_query(query), m_columns(GraphicColumns::of(table))
{
    if (!m_columns.drawable())
        return;
    std::unordered_map<std::string_view, std::size_t> lineOf;
    std::vector<std::pair<std::size_t, GraphicBar>> found;
    const std::vector<RowId> owners = QueryOwnerRows(table, m_columns.query);
    for (const RowId row : table.shownRows()) {
        if (table.cellText(owners.empty() ? row : owners[row], m_columns.query) != query)
            continue;
        // readRow adds at most one bar; an unchanged size means the row had no readable span, so
        // it gets no line.
        const std::size_t before = m_bars.size();
        readRow(table, row);
        if (m_bars.size() == before)
            continue;
        // A new subject takes the index m_lines.size(), so lines are numbered 0, 1, 2 in order of
        // first appearance and each line's row is its subject's first bar row.
        const auto [at, added] = lineOf.try_emplace(table.cellText(row, m_columns.subject), m_lines.size());
        if (added)
            m_lines.push_back(GraphicLine{row, 0, 0});
        found.emplace_back(at->second, m_bars.back());
        // The bar moves into found, leaving m_bars empty after the loop so it can be rebuilt in
        // line order below.
        m_bars.pop_back();
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_bars.reserve(found.size());
    for (const auto& [line, bar] : found) {
        GraphicLine& l = m_lines[line];
        if (l.count == 0)
            l.first = m_bars.size();
        ++l.count;
        m_bars.push_back(bar);
    }
}

void GraphicLayout::readRow(const GridTable& table, RowId row)
{
    long long start = 0;
    long long end = 0;
    if (!readSpan(table.cellText(row, m_columns.positionQuery), start, end))
        return;
    GraphicBar bar;
    bar.row = row;
    // from and to are stored in ascending order whatever the span's direction; a backwards span is
    // kept as reverse instead.
    bar.from = std::min(start, end);
    bar.to = std::max(start, end);
    const std::string_view scoreText =
        table.cellText(row, m_columns.scoreText > 0 ? m_columns.scoreText : m_columns.score);
    bar.bitScore = LeadingNumber(scoreText);
    bar.scoreClass = ScoreClassOf(bar.bitScore);
    const std::string_view strand = m_columns.strand > 0 ? table.cellText(row, m_columns.strand) : "";
    const std::string_view frame = m_columns.frame > 0 ? table.cellText(row, m_columns.frame) : "";
    bar.reverse = isReverse(strand, frame) || start > end;
    if (m_columns.lengthQuery > 0)
        m_queryLength = std::max(m_queryLength, wholeNumber(table.cellText(row, m_columns.lengthQuery)));
    // The query length is the largest Length Query value seen or the farthest bar end, whichever
    // is larger, so it covers every bar.
    m_queryLength = std::max(m_queryLength, bar.to);
    m_bars.push_back(bar);
}

std::size_t GraphicLayout::lineOfBar(std::size_t bar) const
{
    const auto at = std::upper_bound(m_lines.begin(), m_lines.end(), bar,
                                     [](std::size_t b, const GraphicLine& line) { return b < line.first; });
    return static_cast<std::size_t>(at - m_lines.begin()) - 1;
}

} // namespace sq
