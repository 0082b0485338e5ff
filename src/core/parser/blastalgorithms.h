#pragma once
// The entry point of the BLAST report parser.

#include <cstdint>
#include <string>
#include <vector>

namespace sq {

struct HspRow;

// What a parse reports while it runs: the percentage for a progress bar, and a chance to keep
// the user interface alive. The parser calls processEvents at most a few times per 100 ms.
class ParseProgress
{
public:
    virtual ~ParseProgress() = default;
    virtual void setPercent(int percent) = 0;
    virtual void processEvents() = 0;
};

// Takes the rows a parse keeps, one by one as each is complete, in report order.
class ParsedRowSink
{
public:
    virtual ~ParsedRowSink() = default;
    virtual void takeRow(const HspRow& row) = 0;
};

// Parses one BLAST text report into a new record of ParseRecords (MultiCsvMode 0) or into CSV
// files beside the report (1: "," between fields, 2: ";"). Returns 0 when the report was
// parsed, 1 when it was not; the reason has then been shown with ShowErrorMessage.
std::uint8_t ParseBlastReport(const std::string& fileName, const std::string& conditions,
                              ParseProgress* progress, std::uint8_t CutoffIdentities,
                              std::uint8_t CutoffPositives, std::uint8_t MultiCsvMode,
                              std::uint8_t ShowRepeatedQueries, std::uint8_t ExtractAccessions,
                              std::uint8_t RegionalConversion);

// The same, naming the CSV files of multi-CSV mode csvBaseName + "-parsed-N.csv" instead of
// after the report (an HTML report's text copy, or CSV files written into another folder).
std::uint8_t ParseBlastReport(const std::string& fileName, const std::string& conditions,
                              ParseProgress* progress, std::uint8_t CutoffIdentities,
                              std::uint8_t CutoffPositives, std::uint8_t MultiCsvMode,
                              std::uint8_t ShowRepeatedQueries, std::uint8_t ExtractAccessions,
                              std::uint8_t RegionalConversion, const std::string& csvBaseName);

// The same, handing every kept row to the sink as soon as it is complete (MultiCsvMode 0; the
// CSV modes write their rows to the files and leave the sink alone).
// The record then keeps only its first row (element 1), which the column rule and the exports
// read later; its statistics and everything else are those of a parse without a sink.
std::uint8_t ParseBlastReport(const std::string& fileName, const std::string& conditions,
                              ParseProgress* progress, std::uint8_t CutoffIdentities,
                              std::uint8_t CutoffPositives, std::uint8_t MultiCsvMode,
                              std::uint8_t ShowRepeatedQueries, std::uint8_t ExtractAccessions,
                              std::uint8_t RegionalConversion, ParsedRowSink* sink);

// What a multi-CSV parse wrote: queries read, rows written and the CSV files, in order.
struct ParseTally
{
    std::int32_t queries = 0;
    std::int64_t rows = 0;
    std::vector<std::string> csvFiles;
    bool cutOff = false; // only the complete part of a cut-off report was read
};

// What a parse does with a report cut off before its final statistics, after saying so: stop
// there, ask the user whether to read the HSPs that are complete, or read them.
enum class CutOffReports : std::uint8_t
{
    Refuse,
    Ask,
    Parse
};

// How a parse names what it reads and writes, when that is not the file it reads.
struct ReportNames
{
    std::string shownName;       // the report as messages name it (the user's HTML file for its text copy)
    std::string csvBaseName;     // the CSV files are this name + "-parsed-N.csv"
    ParseTally* tally = nullptr; // filled by a parse that succeeds
    CutOffReports cutOff = CutOffReports::Refuse;
};

// The same, with the names above (empty ones stand for the file read) and an optional sink.
std::uint8_t ParseBlastReport(const std::string& fileName, const std::string& conditions,
                              ParseProgress* progress, std::uint8_t CutoffIdentities,
                              std::uint8_t CutoffPositives, std::uint8_t MultiCsvMode,
                              std::uint8_t ShowRepeatedQueries, std::uint8_t ExtractAccessions,
                              std::uint8_t RegionalConversion, const ReportNames& names, ParsedRowSink* sink);

// -1 when the first line break of the file is CR LF (or the file is empty), -2 when it is LF
// (or there is none), otherwise the I/O error number of a file that cannot be opened or read.
int DetectLineBreaks(const std::string& fileName);

} // namespace sq
