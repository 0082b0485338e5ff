// The report scanner: reads the head of the report (program and database), then frames it unit
// by unit and runs each unit's actions until the closing marker has been met twice.

#include "core/parser/parsecontext.h"

#include <array>
#include <string>

namespace sq {

namespace {

struct ProgramMarker
{
    std::string_view name;
    std::uint8_t index; // ProgramIndex
};

// Searched in this order. BLAST+ names its PSI-BLAST program "PSIBLAST": a protein search
// read as BLASTP, after the seven programs so that none of them changes its place. The domain
// searches come last for the same reason: RPS-BLAST (legacy "RPS-BLAST", BLAST+ "RPSBLAST") and
// DELTA-BLAST compare proteins with proteins, as BLASTP; RPSTBLASTN translates a nucleotide
// query against protein profiles, with the query frames of BLASTX.
constexpr std::array<ProgramMarker, 12> ProgramNames = {{{"TBLASTN", 1},
                                                         {"BLASTP", 2},
                                                         {"BLASTN", 3},
                                                         {"BLASTX", 4},
                                                         {"TBLASTX", 5},
                                                         {"PSITBLASTN", 6},
                                                         {"MEGABLAST", 7},
                                                         {"PSIBLAST", 2},
                                                         {"RPSBLAST", 2},
                                                         {"RPS-BLAST", 2},
                                                         {"RPSTBLASTN", 4},
                                                         {"DELTABLAST", 2}}};

std::array<MarkerFinder*, 10> allFinders(ParseContext& ctx)
{
    return {&ctx.hitFinder,     &ctx.hitAfterFinder,  &ctx.queryFinder,   &ctx.queryAfterFinder,
            &ctx.scoreFinder,   &ctx.alignmentFinder, &ctx.lettersFinder, &ctx.lengthLabelFinder,
            &ctx.resultsFinder, &ctx.matrixFinder};
}

void resetFinders(ParseContext& ctx)
{
    for (MarkerFinder* finder : allFinders(ctx))
        finder->reset();
}

void shiftFinders(ParseContext& ctx, std::size_t shift)
{
    for (MarkerFinder* finder : allFinders(ctx))
        finder->shift(shift);
}

void resetScannerState(ParseContext& ctx)
{
    ctx.cursor = ctx.report.begin();
    ctx.actionCount = 0;
    ctx.endOfFileCount = 0;
    ctx.querySeparator = ':';
    ctx.alignmentFinder.setMarker("\nQuery: ");
    for (std::string* spacing : {&ctx.lengthSpacing, &ctx.frameSpacing, &ctx.strandSpacing})
        spacing->assign(1, ' ');
    ctx.queryLengthLabel = "\nLength=";
    ctx.ProgramIndex = -9;
    ctx.queriesRead = ctx.rowsOfQuery = ctx.hspsInHit = 0;
    ctx.hspCounter = ctx.rowIndex = -1;
    ctx.dropFlag = false;
    ctx.lastQueryName = "***123***";
    ctx.recordsAwaitingShared.clear();
    ctx.csvFileNumber = 0;
    ctx.csvFileName.clear();
    ctx.csvColumnsFilled = false;
}

// Rows kept in memory (not handed to a sink) get room for about one row per kilobyte of report
// at once: reserved room that is never used costs address space only, and the rows are not
// moved again and again as the array grows.
void reserveRows(ParseContext& ctx)
{
    constexpr std::int64_t BytesPerRow = 1024;
    constexpr std::int64_t MaxReservedRows = 50'000'000;
    if (ctx.options.csvMode != CsvMode::None || ctx.rowSink != nullptr)
        return;
    try {
        ctx.record->Rows.reserve(
            static_cast<std::size_t>(std::min(ctx.fileSize / BytesPerRow, MaxReservedRows)) + 1);
    } catch (const std::exception&) {
        // Without the room reserved the array simply grows as it goes.
    }
}

} // namespace

void CreateParseRecord(ParseContext& ctx)
{
    *ctx.record = ParseRecord{};
    reserveRows(ctx);
    ctx.record->Rows.resize(1);
    ctx.rowIndex = 1;
    ResetRecord(ResetKind::Query, ctx);
    ctx.record->ParseState = 1;
    ReportFile& file = ctx.record->File;
    file.FileName = ctx.fileName;
    file.Options = ctx.options;
    file.CutOff = ctx.cutOff;
    ctx.hspCounter = ctx.rowIndex;
}

std::uint8_t ProgramIndexOfName(std::string_view name)
{
    for (const ProgramMarker& program : ProgramNames)
        if (name.size() == program.name.size() && findNoCase(name, program.name, 0) == 0)
            return program.index;
    return 0;
}

namespace {

// The first program of the table whose name starts a line, followed by a blank. Without one,
// the report fails (shown) or, when not required, answers 1 alone.
std::uint8_t readProgram(ParseContext& ctx, bool required = true)
{
    const std::string_view text = ctx.text();
    for (const ProgramMarker& program : ProgramNames) {
        std::string marker(1, '\n');
        marker.append(program.name).push_back(' ');
        const std::size_t at = findNoCase(text, marker, ctx.report.begin());
        if (at == NotFound)
            continue;
        ctx.ProgramIndex = program.index;
        ctx.record->Report.ProgramIndex = program.index;
        ctx.record->Report.ProgramLine = std::string(text.substr(at + 1, LineEnd(ctx, at + 1) - at - 1));
        return 0;
    }
    return required ? FailParsing(ctx, "Program unknown", ScanOrigin) : 1;
}

bool endsWithLetters(std::string_view line) noexcept
{
    return line.ends_with("letters");
}

// The database name: from "Database:" to the line before the line that counts its letters.
void readDatabase(ParseContext& ctx)
{
    const std::string_view text = ctx.text();
    const std::size_t d = findText(text, "\nDatabase:", ctx.report.begin());
    std::size_t start = d + 10;
    if (start < text.size() && text[start] == ' ')
        ++start;
    else if (start < text.size() && text[start] == ctx.lineBreak.front())
        start += ctx.lineBreak.size();
    start = std::min(start, text.size());
    std::size_t nameEnd = LineEnd(ctx, start);
    for (std::size_t lineStart = start, previousEnd = nameEnd; lineStart < text.size();) {
        const std::size_t lineEnd = LineEnd(ctx, lineStart);
        if (endsWithLetters(text.substr(lineStart, lineEnd - lineStart))) {
            nameEnd = lineStart == start ? lineEnd : previousEnd;
            break;
        }
        if (lineEnd >= text.size())
            break; // no line counts the letters: the name is the first line
        previousEnd = lineEnd;
        lineStart = lineEnd + ctx.lineBreak.size();
    }
    // BLAST wraps a long name at a blank that it drops: a line break between two words stands
    // for one blank, as in titles.
    std::string name;
    for (std::size_t at = start; at < nameEnd;) {
        const std::size_t lineEnd = std::min(LineEnd(ctx, at), nameEnd);
        const std::string_view line = text.substr(at, lineEnd - at);
        if (!name.empty() && !line.empty() && name.back() != ' ' && line.front() != ' ')
            name.push_back(' ');
        name.append(line);
        at = lineEnd + ctx.lineBreak.size();
    }
    ctx.record->Report.DatabaseName = std::move(name);
}

std::uint8_t startScan(ParseContext& ctx)
{
    ProcessPendingEvents(ctx, true);
    resetScannerState(ctx);
    // A line break in front lets a marker at the very start of the file be found. A report of two
    // sequences may start with its subject's title, which must end the first unit.
    if (ctx.twoSequences)
        ctx.report.prependText("\n");
    if (ReadNextUnit(" Start", 10000, ctx) != 0)
        return 1;
    if (!ctx.twoSequences && findText(ctx.text(), "\nDatabase:", ctx.report.begin()) == NotFound)
        return FailParsing(ctx, "Parsing Database(2)", ScanOrigin);
    CreateParseRecord(ctx);
    if (ctx.twoSequences)
        PrepareTwoSequences(ctx);
    else
        ctx.report.prependText("\n");
    resetFinders(ctx);
    if (ctx.twoSequences) {
        if (readProgram(ctx, false) != 0 && InferTwoSequencesProgram(ctx) != 0)
            return 1;
        ReadSubjectAsDatabase(ctx);
        return 0;
    }
    if (readProgram(ctx) != 0)
        return 1;
    readDatabase(ctx);
    return 0;
}

std::uint8_t runAction(int code, ParseContext& ctx)
{
    switch (code) {
    case 10:
        return ReadQueryHeader(ctx);
    case 20:
        return ReadHit(ctx);
    case 30:
        return ReadStatistics(ctx);
    case 40:
        return ReadRound(ctx);
    default:
        return 0;
    }
}

void finishRows(ParseContext& ctx)
{
    std::vector<HspRow>& rows = ctx.record->Rows;
    rows.resize(static_cast<std::size_t>(ctx.rowIndex));
}

} // namespace

std::uint8_t ScanReport(ParseContext& ctx)
{
    if (startScan(ctx) != 0)
        return 1;
    for (;;) {
        if (ReadNextUnit("1", 10000, ctx) != 0)
            return 1;
        if (ctx.endOfFileCount >= 2) {
            if (ctx.queriesRead < 1)
                return FailParsing(ctx, "Parsing NO Query", ScanOrigin);
            finishRows(ctx);
            return 0;
        }
        for (std::size_t i = 0; i < ctx.actionCount; ++i)
            if (runAction(ctx.actions[i], ctx) != 0)
                return 1;
        RememberRoundHeading(ctx);
        const std::size_t shift = ctx.report.discardBefore(ctx.unitEnd);
        shiftFinders(ctx, shift);
        ctx.cursor = ctx.report.begin();
    }
}

} // namespace sq
