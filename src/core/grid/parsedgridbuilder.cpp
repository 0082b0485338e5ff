#include "core/grid/parsedgridbuilder.h"

#include "core/grid/resultsgrids.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/records.h"
#include "core/shell/formats.h"

#include <span>

namespace sq {
namespace {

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

} // namespace

ParsedGridBuilder::ParsedGridBuilder(std::uint8_t extractAccessions, std::uint8_t regionalConversion)
    : m_extractAccessions(extractAccessions), m_regionalConversion(regionalConversion)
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
void ParsedGridBuilder::start(const Blast_Rec0* firstRow)
{
    const std::vector<std::string> captions = MakeColumnList(m_extractAccessions, firstRow);
    m_fields.clear();
    for (const std::string& caption : captions)
        m_fields.push_back(RowFieldOfCaption(caption));
    m_cells.assign(m_fields.size(), std::string());
    m_values.assign(m_fields.size(), std::string_view());
    m_table = std::make_unique<GridTable>(ShownCaptions(captions), ResultsGridFormats(m_regionalConversion));
    m_table->reserveRows(m_reserved);
}

void ParsedGridBuilder::add(const Blast_Rec0& row)
{
    if (!m_table)
        start(&row);
    if (row.InUse != 1)
        return;
    // Each value goes from the row straight into its column; only a rewritten number or date
    // is written out on the way.
    for (std::size_t c = 0; c < m_fields.size(); ++c) {
        m_values[c] = ColumnValueView(row, m_fields[c], m_cells[c]);
        if (m_regionalConversion != 1 || !isNormalized(m_fields[c]))
            continue;
        if (auto rewritten = RewriteNumberOrDate(NormalizeMode::DateOrNumber, m_values[c],
                                                 Formato0.ProgramFormat, Formato0.SwappedFormat)) {
            m_cells[c] = std::move(*rewritten);
            m_values[c] = m_cells[c];
        }
    }
    m_table->appendRow(std::span<const std::string_view>(m_values));
}

std::unique_ptr<GridTable> ParsedGridBuilder::finish()
{
    if (!m_table)
        start(nullptr);
    return std::move(m_table);
}

} // namespace sq
