#pragma once
// The entry point of the BLAST report parser.

#include "core/parser/parseoptions.h"
#include "core/platform/expected.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct HspRow;
struct ParseRecord;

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

// What a parse read and wrote: queries read, CSV rows written and the CSV files, in order.
struct ParseTally
{
    std::int32_t queries = 0;
    std::int64_t rows = 0;
    std::vector<std::string> csvFiles;
    bool cutOff = false; // only the complete part of a cut-off report was read
};

// How a parse names what it reads and writes, when that is not the file it reads (empty names
// stand for the file read).
struct ReportNames
{
    std::string shownName;   // the report as messages name it (the user's HTML file for its text copy)
    std::string csvBaseName; // the CSV files are this name + "-parsed-N.csv"
};

// Parses one BLAST report (text or XML) into the caller's record, which it first empties, or,
// with a CSV mode, into CSV files beside the report. A sink, when given, takes every kept row
// as soon as it is complete (without a CSV mode): the record then keeps only its first row
// (element 1), which the column rule and the exports read later.
// A failure has been shown with ShowErrorMessage when this returns; it carries the message's
// catalogue code and the system error number, and the record is left without rows.
[[nodiscard]] Expected<ParseTally> ParseReport(const std::string& fileName, const ParseOptions& options,
                                               ParseRecord& record, const ReportNames& names = {},
                                               ParseProgress* progress = nullptr,
                                               ParsedRowSink* sink = nullptr);

// The line break of a report: that of its first line, CR LF for an empty file, LF for a file
// without any; or why the file could not be read.
[[nodiscard]] Expected<std::string_view> DetectLineBreaks(const std::string& fileName);

} // namespace sq
