#include "core/grid/parsedgridbuilder.h"

#include "core/base/formats.h"
#include "core/grid/arenaprefetcher.h"
#include "core/grid/resultsgrids.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/records.h"

#include <algorithm>
#include <span>

namespace sq {
namespace {

// Rows after which a table's new arenas are made ready on a second thread.
constexpr std::size_t PrefetchFromRows = 2 * ColumnStore::RowsPerBlock;

// Whether a column's values are rewritten into the program's number and date format. Warnings
// and Blast_ID stand as they are; alignments and aligned sequences are made of residue letters,
// gaps and match marks, never a number or a date, so reading them as one is skipped.
bool isNormalized(RowField field)
{
    switch (field) {
    case RowField::Warnings:
    case RowField::BlastId:
    case RowField::Alignment:
    case RowField::QuerySequence:
    case RowField::ConsensusSequence:
    case RowField::SubjectSequence:
        return false;
    default:
        return true;
    }
}

// A length as the report writes it, group separators left out ("1,234 letters" gives 1234).
long long wholeNumber(std::string_view text) noexcept
{
    long long value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
        else if (c != ',' && c != '.' && c != ' ')
            break;
    }
    return value;
}

} // namespace

ParsedGridBuilder::ParsedGridBuilder(std::uint8_t extractAccessions, std::uint8_t regionalConversion,
                                     bool coverageColumns)
    : m_extractAccessions(extractAccessions), m_regionalConversion(regionalConversion),
      m_coverage(coverageColumns)
{
}

ParsedGridBuilder::~ParsedGridBuilder() = default;

void ParsedGridBuilder::reserveRows(std::size_t rows)
{
    m_reserved = rows;
    if (m_table)
        m_table->reserveRows(rows);
}

// The column list follows the first row; with no row at all it is the list of no row.
void ParsedGridBuilder::start(const HspRow* firstRow)
{
    std::vector<std::string> captions = MakeColumnList(m_extractAccessions, firstRow);
    m_fields.clear();
    for (const std::string& caption : captions)
        m_fields.push_back(RowFieldOfCaption(caption));
    m_cells.assign(m_fields.size(), std::string());
    m_values.assign(m_fields.size(), std::string_view());
    m_lastRead.assign(m_fields.size(), std::string());
    m_lastWritten.assign(m_fields.size(), std::string());
    m_lastRewritten.assign(m_fields.size(), 0);
    std::vector<std::string> shown = ShownCaptions(captions);
    if (m_coverage) {
        shown.emplace_back(CoverageHspCaption);
        shown.emplace_back(CoverageSubjectCaption);
    }
    m_table = std::make_unique<GridTable>(std::move(shown), ResultsGridFormats(m_regionalConversion));
    m_table->reserveRows(m_reserved);
    // The aligned sequences repeat the alignment text's residues: the table keeps them there.
    const auto columnOf = [this](RowField field) {
        const auto at = std::find(m_fields.begin(), m_fields.end(), field);
        return at == m_fields.end() ? -1 : static_cast<int>(at - m_fields.begin());
    };
    m_table->deriveAlignedSequences(columnOf(RowField::Alignment),
                                    {columnOf(RowField::QuerySequence), columnOf(RowField::ConsensusSequence),
                                     columnOf(RowField::SubjectSequence)});
}

void ParsedGridBuilder::add(const HspRow& row)
{
    if (!m_table)
        start(&row);
    if (row.InUse != 1)
        return;
    prefetchWhenLarge();
    // Each value goes from the row straight into its column; only a rewritten number or date
    // is written out on the way.
    for (std::size_t c = 0; c < m_fields.size(); ++c) {
        m_values[c] = ColumnValueView(row, m_fields[c], m_cells[c]);
        if (m_regionalConversion == 1 && isNormalized(m_fields[c]))
            rewrite(c);
    }
    if (m_coverage)
        holdForCoverage(row);
    else
        m_table->appendRow(std::span<const std::string_view>(m_values));
}

// Rewrites a column's value into the program's number or date format where it is one; a
// value equal to the column's last one takes the last one's result.
void ParsedGridBuilder::rewrite(std::size_t c)
{
    if (m_values[c].empty() || m_values[c] != m_lastRead[c]) {
        m_lastRead[c].assign(m_values[c]);
        auto rewritten = RewriteNumberOrDate(NormalizeMode::DateOrNumber, m_values[c],
                                             RegionalFormats.ProgramFormat, RegionalFormats.SwappedFormat);
        m_lastRewritten[c] = rewritten.has_value() ? 1 : 0;
        if (rewritten)
            m_lastWritten[c] = std::move(*rewritten);
    }
    if (m_lastRewritten[c] != 0)
        m_values[c] = m_lastWritten[c];
}

void ParsedGridBuilder::holdForCoverage(const HspRow& row)
{
    HitKey key{row.QueryNumber, row.IterationNumber, row.SubjectName};
    if (!m_hitRows.empty() && !(key == m_hit))
        flushHit();
    m_hit = std::move(key);
    m_queryLength = wholeNumber(row.LengthQuery);
    const std::optional<QuerySpan> span = ReadQuerySpan(row.PositionQuery);
    std::vector<std::string> cells(m_values.begin(), m_values.end());
    cells.push_back(span ? CoverageText(CoveragePercent(span->to - span->from + 1, m_queryLength))
                         : std::string());
    m_hitRows.push_back(std::move(cells));
    if (span)
        m_hitSpans.push_back(*span);
}

// Appends the held rows of a complete hit with the coverage of the union of its spans.
void ParsedGridBuilder::flushHit()
{
    const std::string subjectCoverage =
        m_hitSpans.empty() ? std::string()
                           : CoverageText(CoveragePercent(CoveredLength(m_hitSpans), m_queryLength));
    for (std::vector<std::string>& cells : m_hitRows) {
        cells.push_back(subjectCoverage);
        m_table->appendRow(std::span<const std::string>(cells));
    }
    m_hitRows.clear();
    m_hitSpans.clear();
}

// A table of a few blocks of rows has its new arenas made ready on a second thread from then
// on; a small one never starts the thread.
void ParsedGridBuilder::prefetchWhenLarge()
{
    if (m_prefetcher || m_table->rowCount() < PrefetchFromRows)
        return;
    m_prefetcher = std::make_unique<ArenaPrefetcher>();
    if (m_prefetcher->running())
        m_table->setArenaPrefetcher(m_prefetcher.get());
}

std::unique_ptr<GridTable> ParsedGridBuilder::finish()
{
    if (!m_table)
        start(nullptr);
    flushHit();
    m_table->setArenaPrefetcher(nullptr);
    m_prefetcher.reset();
    return std::move(m_table);
}

} // namespace sq
