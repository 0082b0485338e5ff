#pragma once
// The state of one parse, shared by the driver, the scanner, the alignment reader, the CSV
// writer and the statistics reader. Offsets are 0-based and absolute in the scanner's text;
// NotFound stands for a marker that has not been found.

#include "core/parser/columnkeywords.h"
#include "core/parser/csvfile.h"
#include "core/parser/markerfinder.h"
#include "core/parser/parsedriver.h"
#include "core/parser/parseoptions.h"
#include "core/parser/records.h"
#include "core/parser/reportbuffer.h"
#include "core/parser/textsearch.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sq {

// The origins of the parser's messages: the routine that reads a text report (and every reader
// it calls) and the one that reads an XML report.
inline constexpr std::string_view ScanOrigin = "ScanReport (parser/scanner.cpp)";
inline constexpr std::string_view XmlReaderOrigin = "ReadXmlReport (parser/xmlreader.cpp)";

enum class ResetKind
{
    Query = 1,
    Hit = 2,
    Row = 3
};

struct ParseContext
{
    // What the caller asked for.
    std::string fileName;
    ParseOptions options;
    ParseProgress* progress = nullptr;
    std::string shownName;            // the report as messages name it (the user's file)
    std::string csvBaseName;          // the CSV files are this name + "-parsed-N.csv"
    ParsedRowSink* rowSink = nullptr; // without a CSV mode only: takes each kept row at once
    bool cutOff = false;              // a cut-off report: only its first completeEnd bytes are read
    std::int64_t completeEnd = 0;
    // Two sequences compared (bl2seq): no database, the subject stands for it.
    bool twoSequences = false;
    // The failure that ended the parse, as its message showed it.
    Failure failure;

    std::string lineBreak = "\r\n";
    ReportBuffer report;
    std::int64_t bytesRead = 0;
    std::int64_t fileSize = 0;
    int shownPercent = -1;
    std::chrono::steady_clock::time_point lastEvents{};

    // Scanner state.
    std::size_t cursor = 0;
    std::size_t unitEnd = 0; // exclusive: where the line break before the closing marker starts
    std::size_t nextHit = NotFound;
    std::size_t nextQuery = NotFound;
    std::size_t hitAfter = NotFound;
    std::size_t queryAfter = NotFound;
    std::array<int, 3> actions{};
    std::size_t actionCount = 0;
    int endOfFileCount = 0;
    char querySeparator = ':';
    std::string lengthSpacing = " ";
    std::string frameSpacing = " ";
    std::string strandSpacing = " ";
    std::string queryLengthLabel = "\nLength=";
    std::int32_t ProgramIndex = -9;
    std::int32_t queriesRead = 0;
    std::int32_t rowsOfQuery = 0;
    std::int32_t hspCounter = -1;
    std::int32_t hspsInHit = 0;
    std::int32_t rowIndex = -1;
    bool dropFlag = false;
    // The row went to the sink: its slot is freed for the next HSP, but it still counts as a
    // kept row of its query.
    bool rowStreamed = false;
    // A round heading met at the end of a unit, before the query header that repeats the query
    // for that round (the BLAST+ layout); cleared by the next hit.
    std::optional<std::int32_t> pendingRound;
    std::string lastQueryName = "***123***";
    // BLAST+ statistics records that wait for the matrix and database figures of the final block.
    std::vector<std::size_t> recordsAwaitingShared;

    MarkerFinder hitFinder{"\n>"};
    MarkerFinder hitAfterFinder{"\n>"};
    MarkerFinder queryFinder{"\nQuery="};
    MarkerFinder queryAfterFinder{"\nQuery="};
    MarkerFinder scoreFinder{"\n Score = "};
    MarkerFinder alignmentFinder{"\nQuery: "};
    MarkerFinder lettersFinder{"letters)"};
    MarkerFinder lengthLabelFinder{"\nLength="};
    MarkerFinder resultsFinder{"\nResults ", true}; // both PSI-BLAST round headings start so
    MarkerFinder matrixFinder{"\nMatrix:", true};

    ParseRecord* record = nullptr; // the caller's record

    // The alignment texts of the HSP being read, built here and copied into its row at their
    // exact size.
    HspRow alignmentScratch;

    // CSV state.
    CsvFile csv;
    int csvFileNumber = 0;
    std::int64_t csvRowsInFile = 0;
    std::int64_t csvBytesInFile = 0;
    std::string csvFileName;
    std::vector<std::string> csvFilesDone; // completed by this parse
    std::int64_t csvRowsWritten = 0;
    bool csvColumnsFilled = false;
    std::vector<std::string> csvCaptions;
    std::vector<RowField> csvFields;
    std::string csvLine;

    [[nodiscard]] std::string_view text() const noexcept { return report.text(); }
    [[nodiscard]] HspRow& currentRow() { return record->Rows[static_cast<std::size_t>(rowIndex - 1)]; }
    [[nodiscard]] HspRow& templateRow() { return record->TemplateRow; }
};

// Lets the window system process pending events, at most every few tens of milliseconds.
void ProcessPendingEvents(ParseContext& ctx, bool force);
// Adds a block's bytes to the parse's count and moves the progress display.
void AddBytesRead(ParseContext& ctx, std::size_t count);
// The detail text of a parsing error: file, HSP number, query and subject being read.
[[nodiscard]] std::string FormatErrorContext(const ParseContext& ctx);
// Shows the failure's message with the origin and keeps the failure as the parse's; returns 1.
std::uint8_t ReportParseFailure(ParseContext& ctx, Failure failure, std::string_view origin);
// Shows code 7 with the text, the detail of FormatErrorContext and the origin; returns 1.
// A failure with CSV files: those of this parse are removed first, and the note says so.
std::uint8_t FailParsing(ParseContext& ctx, std::string_view text, std::string_view origin);
// Removes the CSV files this parse wrote (the unfinished one included) and answers a note for
// the details of the failure's message, empty when there was none.
[[nodiscard]] std::string DiscardCsvRun(ParseContext& ctx);
// Clears the query, hit or row fields (see the kinds).
void ResetRecord(ResetKind kind, ParseContext& ctx);
// Rewrites a number read from the report (mode 1), keeping the rewriting when the parse
// converts to the regional format; true when the rewritten text is a valid number.
bool NormalizeReportNumber(ParseContext& ctx, std::string& value);
// The end of the line that holds offset: where the next line break starts, or the text's end.
[[nodiscard]] std::size_t LineEnd(const ParseContext& ctx, std::size_t offset) noexcept;

// The scanner's routines.
std::uint8_t ScanReport(ParseContext& ctx);
// Reads a BLAST XML report instead of the scanner, into the same record, rows and CSV files.
std::uint8_t ReadXmlReport(ParseContext& ctx);
std::uint8_t ReadNextUnit(std::string_view tag, int limitFactor, ParseContext& ctx);
std::uint8_t ReadQueryHeader(ParseContext& ctx);
std::uint8_t ReadHit(ParseContext& ctx);
std::uint8_t ReadHspHeader(ParseContext& ctx, std::string_view header);
std::uint8_t ReadAlignment(ParseContext& ctx);
// The steps every HSP row takes, whatever report it comes from: BeginHspRow opens the next row
// (counters, room, the query and hit fields); KeepRow sets the warnings of the row, whose header
// and alignment fields are filled, applies the conditions and passes a kept row on (repeated
// names, accession numbers, CSV file, sink); EndHspRow frees the slot of a dropped or handed-on
// row.
std::uint8_t BeginHspRow(ParseContext& ctx);
// The longest HSP header texts a row takes, whatever report they come from; a longer one means
// the report is not what it seems.
inline constexpr std::size_t MaxScoreLength = 25;
inline constexpr std::size_t MaxExpectLength = 15;
inline constexpr std::size_t MaxRatioLength = 25;
inline constexpr std::size_t MaxFrameLength = 7;
std::uint8_t KeepRow(ParseContext& ctx);
void EndHspRow(ParseContext& ctx);
// Starts the caller's record of this parse afresh with the caller's options.
void CreateParseRecord(ParseContext& ctx);
// The ProgramIndex of a program name ("BLASTP", "psiblast" ...), 0 when it is unknown.
[[nodiscard]] std::uint8_t ProgramIndexOfName(std::string_view name);
std::uint8_t WriteParsedRow(int step, ParseContext& ctx);
void FillCsvColumns(ParseContext& ctx);
std::uint8_t ReadStatistics(ParseContext& ctx);
// Reports of two sequences compared: the markers and the query header their layout needs, the
// program told by the HSP headers when no line names it, the subject's name as the database.
void PrepareTwoSequences(ParseContext& ctx);
std::uint8_t InferTwoSequencesProgram(ParseContext& ctx);
void ReadSubjectAsDatabase(ParseContext& ctx);
// Adds a statistics record for the query (and round) of the template row.
QueryStatistics& AppendStatisticsRecord(ParseContext& ctx);
std::uint8_t ReadRound(ParseContext& ctx);
std::uint8_t ReadIterationNumber(ParseContext& ctx);
void RememberRoundHeading(ParseContext& ctx);
void AddStatistic(std::size_t index, std::string name, std::string value, ParseContext& ctx);

} // namespace sq
