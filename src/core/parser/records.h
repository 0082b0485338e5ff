#pragma once
// The product of a parse: the record of one parsed report, with its rows (one per HSP) and
// per-query statistics. Whoever parses holds the record (a results window, for as long as it
// is open).

#include "core/parser/parseoptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sq {

// One HSP row. The short values keep their whole text.
struct HspRow
{
    std::string LengthQuery;
    std::string LengthSubject;
    std::string ScoreText;      // "52.4 bits (125)"
    std::string ExpectText;     // "3e-05"
    std::string IdentitiesText; // "52/60 (86%)"
    std::string PositivesText;  // empty for nucleotide searches
    std::string GapsText;
    std::string FrameText;     // "+1", "+1 / -2"
    std::string StrandText;    // "Plus / Minus"
    std::string PositionQuery; // "1-120 (120)"
    std::string PositionSubject;
    std::string WarningLetters; // any of L, E, I, F in that order
    std::string QueryName;
    std::string SubjectName;
    std::string QueryAccNum;
    std::string SubjectAccNum;
    std::string MethodText;
    std::string AlignmentText; // alignment lines, CR LF between lines
    std::string QuerySequence;
    std::string ConsensusSequence;
    std::string SubjectSequence;
    std::int32_t QueryNumber = 0;
    std::int32_t IterationNumber = 0;
    std::int32_t BlastId = -1;
    std::uint8_t InUse = 0;
    // The table shows a "Method" column even when this first row has no method: the row comes
    // from XML, which leaves the method out, of a search whose text report writes it.
    bool MethodColumn = false;
};

// The file part of a parse record: the report and the options it was parsed with.
struct ReportFile
{
    std::string FileName;
    ParseOptions Options;
    bool CutOff = false; // the report was cut off; only its complete HSPs were read
};

// One statistic of a query: name (ends with ":") and value.
struct StatisticPair
{
    std::string name;
    std::string value;
};

// The statistics of one query (or PSI-BLAST round) that kept at least one row.
struct QueryStatistics
{
    std::string queryName;
    std::int32_t statId = 0;
    std::int32_t queryNumber = 0;
    std::int32_t iteration = 0;
    std::vector<StatisticPair> pairs;
    std::string lambda;
    std::string kappa;
    std::string entropy;
};

// The report part of a parse record.
struct ReportSummary
{
    std::string ProgramLine;
    std::string DatabaseName;
    std::uint8_t ProgramIndex = 0; // 1..7
    std::vector<QueryStatistics> Statistics;
};

struct ParseRecord
{
    std::int32_t ParseState = 1; // 1 while held, -1 once its results window emptied it
    ReportFile File;
    ReportSummary Report;
    HspRow TemplateRow;
    std::vector<HspRow> Rows; // element 0 holds no row; 1..n are the kept rows
};

// Empties a record's rows and statistics and marks it released.
void ReleaseParseRecord(ParseRecord& record);

} // namespace sq
