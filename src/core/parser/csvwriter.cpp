// Multi-CSV output: every kept row goes to a CSV file as soon as it is complete. A file holds
// a header and at most 65000 rows; a new one starts early once 15,000,000 bytes are written.

#include "core/base/csvguard.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsecontext.h"

#include <cstdio>
#include <optional>

namespace sq {

namespace {

constexpr std::string_view WriterOrigin = "WriteParsedRow (parser/csvwriter.cpp)";
constexpr std::int64_t MaxRowsPerFile = 65000;
constexpr std::int64_t MaxBytesPerFile = 15000000;

// Says what could not be done to the CSV file; the files of this parse are removed first.
std::uint8_t failWriting(ParseContext& ctx, int error, std::string_view what, const std::string& csvFile)
{
    const std::string note = DiscardCsvRun(ctx);
    return ReportParseFailure(ctx, Failure{error, std::string(what) + csvFile + note}, WriterOrigin);
}

// Which columns get the spreadsheet guard: those of free text. Sequences, consensus, frames
// and the other texts BLAST spells itself are written as the report holds them.
bool guardsColumn(RowField field)
{
    return IsFreeTextField(field);
}

// Appends a field; the alignment's carriage returns are left out (its lines end with LF).
void appendField(std::string& line, std::string_view value, RowField field)
{
    AppendCsvCell(line, value,
                  field == RowField::Alignment ? CsvLineBreaks::CarriageReturnsDropped : CsvLineBreaks::Kept,
                  FormulaGuard(value, guardsColumn(field)));
}

// Appends a caption: a text of ours, guarded like free text.
void appendCaption(std::string& line, std::string_view caption)
{
    AppendCsvCell(line, caption, CsvLineBreaks::Kept, FormulaGuard(caption, true));
}

char separatorOf(const ParseContext& ctx)
{
    return ctx.options.csvMode == CsvMode::Semicolon ? ';' : ',';
}

void buildHeader(ParseContext& ctx)
{
    std::string& line = ctx.csvLine;
    line.clear();
    for (std::size_t i = 0; i < ctx.csvCaptions.size(); ++i) {
        const std::string& caption = ctx.csvCaptions[i];
        if (caption == ColumnKeywords.captions.alignment)
            continue;
        std::string header;
        for (char c : caption)
            header += c == '%' ? std::string("PERC") : std::string(1, c);
        appendCaption(line, header);
        line.push_back(separatorOf(ctx));
    }
    appendCaption(line, ColumnKeywords.captions.alignment);
}

void buildDataLine(ParseContext& ctx, const HspRow& row)
{
    std::string& line = ctx.csvLine;
    line.clear();
    std::string number; // the numbers a view is made of
    for (const RowField field : ctx.csvFields) {
        if (field == RowField::Alignment)
            continue;
        const std::string_view value = ColumnValueView(row, field, number);
        std::optional<std::string> rewritten;
        if (ctx.options.regionalConversion)
            rewritten = RewriteNumberOrDate(NormalizeMode::DateOrNumber, value, RegionalFormats.ProgramFormat,
                                            RegionalFormats.SwappedFormat);
        appendField(line, rewritten ? std::string_view(*rewritten) : value, field);
        line.push_back(separatorOf(ctx));
    }
    appendField(line, row.AlignmentText, RowField::Alignment);
}

std::uint8_t startFile(ParseContext& ctx)
{
    ++ctx.csvFileNumber;
    if (ctx.csvFileNumber > 1)
        if (const int error = ctx.csv.close(); error != 0)
            return failWriting(ctx, error, "Could not close ", ctx.csvFileName);
    if (ctx.csvFileNumber > 1)
        ctx.csvFilesDone.push_back(ctx.csvFileName);
    ctx.csvFileName = ctx.csvBaseName + "-parsed-" + std::to_string(ctx.csvFileNumber) + ".csv";
    if (const int error = ctx.csv.create(ctx.csvFileName); error != 0)
        return failWriting(ctx, error, "Could not create ", ctx.csvFileName);
    ctx.lastQueryName = "***123***";
    ctx.csvRowsInFile = 0;
    ctx.csvBytesInFile = 0;
    FillCsvColumns(ctx);
    buildHeader(ctx);
    if (const int error = ctx.csv.writeLine(ctx.csvLine); error != 0) {
        return failWriting(ctx, error, "Could not write the column captions to ", ctx.csvFileName);
    }
    ctx.csvBytesInFile += static_cast<std::int64_t>(ctx.csvLine.size()) + 2;
    ctx.csvRowsInFile = 1;
    return 0;
}

} // namespace

std::string DiscardCsvRun(ParseContext& ctx)
{
    if (ctx.options.csvMode == CsvMode::None)
        return {};
    const bool unfinished = ctx.csv.isOpen();
    ctx.csv.abandon();
    int removed = 0;
    for (const std::string& file : ctx.csvFilesDone)
        if (std::remove(file.c_str()) == 0)
            ++removed;
    ctx.csvFilesDone.clear();
    if (!unfinished && removed == 0)
        return {};
    std::string note = "\r\n\r\nNo CSV file of this report was kept: ";
    if (unfinished)
        note += removed == 0 ? "the unfinished one was removed" : "the unfinished one and ";
    if (removed > 0)
        note += (unfinished ? "the " : "") + std::to_string(removed) +
                (removed == 1 ? " complete one" : " complete ones") + " written before it were removed";
    return note + ".";
}

void FillCsvColumns(ParseContext& ctx)
{
    if (ctx.csvColumnsFilled)
        return;
    const HspRow* first =
        ctx.record != nullptr && ctx.record->Rows.size() > 1 ? &ctx.record->Rows[1] : nullptr;
    ctx.csvCaptions = MakeColumnList(ctx.options.extractAccessions, first);
    ctx.csvFields.clear();
    for (const std::string& caption : ctx.csvCaptions)
        ctx.csvFields.push_back(RowFieldOfCaption(caption));
    ctx.csvColumnsFilled = true;
}

std::uint8_t WriteParsedRow(int step, ParseContext& ctx)
{
    if (ctx.options.csvMode == CsvMode::None)
        return 0;
    if (step == 1) {
        if (ctx.csvFileNumber > 0 && ctx.csvRowsInFile % MaxRowsPerFile != 0 &&
            ctx.csvBytesInFile <= MaxBytesPerFile) {
            ++ctx.csvRowsInFile;
            return 0;
        }
        return startFile(ctx);
    }
    buildDataLine(ctx, ctx.currentRow());
    ctx.csvBytesInFile += static_cast<std::int64_t>(ctx.csvLine.size()) + 2;
    if (const int error = ctx.csv.writeLine(ctx.csvLine); error != 0) {
        return failWriting(ctx, error, "Could not write a row to ", ctx.csvFileName);
    }
    ++ctx.csvRowsWritten;
    ctx.dropFlag = true;
    return 0;
}

} // namespace sq
