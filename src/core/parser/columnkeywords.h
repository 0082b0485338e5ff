#pragma once
// The columns of the parsed table: their captions and kinds, the report markers of the
// statistics reader, and the value of a row under each caption. Shared by the CSV writer,
// the results loader, the viewer and the export.

#include "core/parser/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

constexpr std::size_t ColumnSlotCount = 100;

// The kind of a column slot: 0 always present, 1 present when the first row has a value for
// it, 2 present only when accession numbers are extracted.
enum class ColumnPresence : std::uint8_t
{
    Always = 0,
    WhenFirstRowHasValue = 1,
    Accession = 2
};

// Captions of the parsed table, by role, and the column slots in table order.
struct ColumnCaptions
{
    std::string alignment;
    std::string alignedSequence;
    std::string query;
    std::string subject;
    std::string queryAccession;
    std::string subjectAccession;
    std::string score;
    std::string scoreText;
    std::string expect;
    std::string identities;
    std::string identitiesText;
    std::string positives;
    std::string positivesText;
    std::string gaps;
    std::string gapsText;
    std::string frame;
    std::string strand;
    std::string method;
    std::string iteration;
    std::string lengthQuery;
    std::string lengthSubject;
    std::string positionQuery;
    std::string positionSubject;
    std::string querySequence;
    std::string consensusSequence;
    std::string subjectSequence;
    std::string warnings;
    std::string hspNumber;
    std::string statisticsNumber;
    std::string lambda;
    std::string kappa;
    std::string entropy;
    std::array<std::string, ColumnSlotCount> columns;
    std::array<ColumnPresence, ColumnSlotCount> ColumnKind{};
};

// Markers of a report's statistics block.
struct StatisticsMarkers
{
    std::array<std::string, ColumnSlotCount> databaseMarkers; // the first four are set
    std::string lambdaMarker;
    std::string matrixMarker;
    int memoryThreshold = 20; // percent of free physical memory for CheckMemory
};

struct ColumnKeywordTable
{
    std::string developer;
    ColumnCaptions captions;
    StatisticsMarkers statistics;
};

// The process-wide keyword table; it holds the standard values from the start.
extern ColumnKeywordTable ColumnKeywords;

// Fills ColumnKeywords with the standard captions, kinds and markers (every slot cleared first).
void SetColumnKeywords();

// The field of a row that a column shows.
enum class RowField : std::uint8_t
{
    None,
    Query,
    QueryAccNum,
    Subject,
    SubjectAccNum,
    Score,
    ScoreText,
    Expect,
    Identities,
    IdentitiesText,
    Positives,
    PositivesText,
    Gaps,
    GapsText,
    Frame,
    Strand,
    Method,
    Iteration,
    LengthQuery,
    LengthSubject,
    PositionQuery,
    PositionSubject,
    Alignment,
    QuerySequence,
    ConsensusSequence,
    SubjectSequence,
    Warnings,
    BlastId
};

// The field shown under a caption of the table, None for an unknown caption.
[[nodiscard]] RowField RowFieldOfCaption(std::string_view caption) noexcept;

// The field shown under a caption as the grids show it (its words capitalized: "Query
// Accnum"), compared ignoring case; None for an unknown caption.
[[nodiscard]] RowField RowFieldOfShownCaption(std::string_view caption) noexcept;

// True for a field of free text, written by whoever named the sequences or ran the search:
// the query and subject titles, the accessions taken from them, the method. False for what
// BLAST spells itself (aligned sequences, consensus, alignment, positions, frames, strands,
// scores, warning letters) and for numbers. An unknown column (None: the statistics' texts,
// the database) counts as free text.
[[nodiscard]] bool IsFreeTextField(RowField field) noexcept;

// Appends the value of a row under a column to out: the field itself, the raw score between
// "(" and ")" of the score text, a percentage between "(" and "%", or a number in decimal.
void AppendColumnValue(std::string& out, const HspRow& row, RowField field);
// The same value without a copy: a view of the row's own text, or of scratch when the value is
// a number written out (valid while the row and scratch are).
[[nodiscard]] std::string_view ColumnValueView(const HspRow& row, RowField field, std::string& scratch);

// The value of a row under a caption (empty for an unknown caption).
[[nodiscard]] std::string ColumnValue(const HspRow& row, std::string_view caption);

// The characters after the first occurrence of open and before the first occurrence of close
// (from there); empty when open is absent.
[[nodiscard]] std::string_view TextBetween(std::string_view text, char open, char close) noexcept;

// The captions a parse shows, in slot order: the slots without the accession columns unless
// extractAccessions is 1, and, when the parse kept a row, without the columns of kind 1 that
// its first row leaves empty (Positives %, Positives text, Frame, Strand, Method; Method stays
// when the row says its report has that column).
[[nodiscard]] std::vector<std::string> MakeColumnList(std::uint8_t extractAccessions, const HspRow* firstRow);

} // namespace sq
