// The parse driver's input checks, line-break detection and progress.

#include "parsertesting.h"
#include "reportbuilder.h"

#include "core/parser/parsecontext.h"

#include <cerrno>
#include <sys/stat.h>

namespace sq::testing {
namespace {

constexpr std::string_view DriverOrigin = "ParseReport (parser/parsedriver.cpp)";

class DriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }
    ScratchFolder folder;
    MessageRecorder recorder;
};

struct LineBreakCase
{
    std::string name;
    std::string text;
    std::string_view lineBreak;
};

class LineBreaks : public DriverTest, public ::testing::WithParamInterface<LineBreakCase>
{
};

TEST_P(LineBreaks, FirstLineBreakDecides)
{
    const Expected<std::string_view> lineBreak = DetectLineBreaks(folder.write("f.txt", GetParam().text));
    ASSERT_TRUE(lineBreak);
    EXPECT_EQ(*lineBreak, GetParam().lineBreak);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(LineBreakCase{"CrLf", "ab\r\ncd\n", "\r\n"}, LineBreakCase{"Lf", "ab\ncd\r\n", "\n"},
                      LineBreakCase{"Empty", "", "\r\n"}, LineBreakCase{"NoLineBreak", "abc", "\n"},
                      LineBreakCase{"LoneCr", "ab\rcd", "\r\n"}),
    [](const ::testing::TestParamInfo<LineBreakCase>& param) { return param.param.name; });

TEST_F(DriverTest, UnreadableFilesGiveTheirErrorNumber)
{
    const std::string missing = folder.file("missing.txt");
    const Expected<std::string_view> lineBreak = DetectLineBreaks(missing);
    ASSERT_FALSE(lineBreak);
    EXPECT_EQ(lineBreak.error().code, ENOENT);
    const Expected<ParseTally> parsed = ParseReport(missing, {}, lastRecord());
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().code, ENOENT);
    EXPECT_EQ(parsed.error().messageCode, 4);
    expectMessage(recorder.messages, 4, std::to_string(ENOENT), DriverOrigin,
                  "Could not read the line breaks of " + missing);

    recorder.messages.clear();
    std::filesystem::create_directory(folder.file("dir.txt"));
    EXPECT_EQ(parse(folder.file("dir.txt")), 1);
    expectMessage(recorder.messages, 4, std::to_string(EISDIR), DriverOrigin,
                  "Could not read the line breaks of " + folder.file("dir.txt"));
}

TEST_F(DriverTest, DevicesAndPipesAreRefusedAtOnce)
{
    const std::string fifo = folder.file("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening the pipe would wait for a writer, reading /dev/zero would never end.
    for (const std::string& file : {std::string("/dev/zero"), fifo}) {
        recorder.messages.clear();
        EXPECT_EQ(parse(file), 1);
        expectMessage(recorder.messages, 7, "Not a regular file", DriverOrigin, "File: " + file);
    }
}

struct InputCase
{
    std::string name;
    std::string text;
    std::string message;
};

class InputChecks : public DriverTest, public ::testing::WithParamInterface<InputCase>
{
};

TEST_P(InputChecks, RejectReportsThatAreNotWhole)
{
    const std::string file = folder.write("input.txt", GetParam().text);
    const std::string before = readFile(file);
    lastRecord().File.FileName = "earlier.txt";
    EXPECT_EQ(parse(file), 1);
    expectMessage(recorder.messages, 7, GetParam().message, DriverOrigin, "File: " + file);
    EXPECT_TRUE(lastRecord().File.FileName.empty());
    EXPECT_TRUE(lastRecord().Rows.empty());
    EXPECT_EQ(readFile(file), before);
}

std::string report()
{
    return BuildReport(ReportSpec{});
}

std::string withoutFinalStatistics()
{
    std::string text = report();
    return text.substr(0, text.find("  Database: testdb\n    Posted"));
}

std::string twoSequences()
{
    return readFile(std::string(SQ_TEST_DATA_DIR) + "/bl2seq/bl2seq_blastp.txt");
}

std::string binaryText()
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text.push_back(static_cast<char>((i * 37) % 256));
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputChecks,
    ::testing::Values(
        InputCase{"Empty", "", "No Database found"}, InputCase{"Binary", binaryText(), "No Database found"},
        InputCase{"NotBlast", "Hello\nworld\n", "No Database found"},
        InputCase{"DatabaseTooLate", std::string(15000, '\n') + report(), "No Database found"},
        InputCase{"Truncated", withoutFinalStatistics(), "The Output file seems to be truncated"},
        InputCase{"OnlyTheHeadDatabase", "BLASTP 2.2\n\nDatabase: x\n  1 sequences; 2 total letters\n",
                  "The Output file seems to be truncated"},
        // Two sequences compared end with their statistics too; a hit list means a database.
        InputCase{"TwoSequencesTruncated", twoSequences().substr(0, twoSequences().find("\nLambda")),
                  "The Output file seems to be truncated"},
        InputCase{"HitListWithoutDatabase",
                  "BLASTP 2.2\n\nSequences producing significant alignments:\n\n" + twoSequences(),
                  "No Database found"}),
    [](const ::testing::TestParamInfo<InputCase>& param) { return param.param.name; });

// bl2seq compares two sequences: no "Database:" line; the subject stands for the database, and
// the report may start at the subject, with no program line and no query header.
TEST_F(DriverTest, TwoSequencesReadTheSubjectAsTheirDatabase)
{
    const std::string fixture = twoSequences();
    const std::string subjectFirst = fixture.substr(fixture.find('>'));
    for (const std::string& text : {fixture, withCrLf(fixture), subjectFirst}) {
        ASSERT_EQ(parse(folder.write("pair.txt", text)), 0);
        EXPECT_TRUE(recorder.messages.empty());
        const ParseRecord& record = lastRecord();
        EXPECT_EQ(record.Report.ProgramIndex, 2);
        EXPECT_EQ(record.Report.DatabaseName, "subject_3 kinase fragment, mouse");
        ASSERT_EQ(parsedRows().size(), 1u);
        const HspRow row = parsedRows()[0];
        EXPECT_EQ(row.QueryName, text == subjectFirst ? "(not assigned)" : "query_7 test kinase fragment");
        EXPECT_EQ(row.LengthQuery, text == subjectFirst ? "" : "60");
        EXPECT_EQ(row.SubjectName, "subject_3 kinase fragment, mouse");
        EXPECT_EQ(row.PositionSubject, "1-56 (56)");
        ASSERT_EQ(record.Report.Statistics.size(), 1u);
        for (const StatisticPair& pair : record.Report.Statistics[0].pairs)
            for (const std::string& figure : ColumnKeywords.statistics.databaseMarkers)
                EXPECT_NE(pair.name, figure);
        EXPECT_EQ(record.Report.Statistics[0].pairs.front().value, "BLOSUM62");
    }
}

TEST_F(DriverTest, LateDatabaseLineInALongReportStillCounts)
{
    // The tail window of a long report only needs a "Database:" somewhere in its last bytes.
    ReportSpec spec;
    spec.queries.resize(200);
    ASSERT_EQ(parse(folder.write("long.txt", BuildReport(spec))), 0);
    EXPECT_EQ(parsedRows().size(), 200u);
}

TEST_F(DriverTest, CrLfFirstMeansCrLfThroughout)
{
    // The first line break is CR LF; the rest of the file uses LF alone, so no line of it ends
    // where the scanner looks for one and the report cannot be read as a whole.
    const std::string text = "BLASTN 2.2.1\r\n" + report().substr(report().find('\n') + 1);
    ASSERT_EQ(parse(folder.write("mixed.txt", text)), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, BuildErrorMessage(7, "Parsing Subject length", "", "").text);
    EXPECT_EQ(recorder.messages[0].origin, ScanOrigin);
}

// A report of three queries (one without hits) whose HSPs span two alignment blocks each.
std::string sweepReport(Layout layout)
{
    HspSpec hsp;
    hsp.query = std::string(70, 'C') + std::string(50, 'G');
    HitSpec hit;
    hit.length = 120;
    hit.hsps = {hsp, hsp};
    ReportSpec spec;
    spec.layout = layout;
    spec.queries = {QuerySpec{"first query", 120, {hit, hit}, {}}, QuerySpec{"lonely", 120, {}, {}},
                    QuerySpec{"last query", 120, {hit, hit}, {}}};
    return BuildReport(spec);
}

struct SweepRow
{
    std::string query;
    std::string position;
    std::string sequence;
    bool operator==(const SweepRow&) const = default;
};

std::vector<SweepRow> sweepRows()
{
    std::vector<SweepRow> rows;
    for (const HspRow& row : parsedRows())
        rows.push_back({row.QueryName, row.PositionQuery, row.SubjectSequence});
    return rows;
}

class CutOffReports : public DriverTest, public ::testing::WithParamInterface<Layout>
{
};

// In the older layout every query ends with all of its statistics, so a report cut among the
// closing figures of a query (after its Matrix line) reads as a whole report of fewer queries:
// nothing in the text can tell. These are the cuts from there to the next query's first line.
bool betweenOlderQueries(const std::string& whole, std::size_t cut)
{
    for (std::size_t at = whole.find("\nMatrix:"); at != std::string::npos;
         at = whole.find("\nMatrix:", at + 1)) {
        const std::size_t next = whole.find("\nQuery=", at);
        if (cut >= at + 8 && next != std::string::npos && cut <= next + 1)
            return true;
    }
    return false;
}

// Every line start and the bytes either side of it, and every fourth byte between.
std::vector<std::size_t> cutPositions(const std::string& text)
{
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (at % 4 == 0 || text[at] == '\n' || (at > 0 && text[at - 1] == '\n') ||
            (at > 1 && text[at - 2] == '\n'))
            cuts.push_back(at);
    return cuts;
}

// Cut anywhere, a report is either refused or gives every row of the whole report: never a
// shorter table with success.
TEST_P(CutOffReports, AreRefusedOrGiveEveryRow)
{
    const std::string whole = sweepReport(GetParam());
    ASSERT_EQ(parse(folder.write("whole.txt", whole)), 0);
    const std::vector<SweepRow> all = sweepRows();
    ASSERT_EQ(all.size(), 8u);
    // The second query finds nothing: a report of one or two queries holds the first four rows.
    const std::vector<SweepRow> firstQuery(all.begin(), all.begin() + 4);
    int accepted = 0;
    for (const std::size_t cut : cutPositions(whole)) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " after: " +
                     whole.substr(cut - std::min<std::size_t>(cut, 40), std::min<std::size_t>(cut, 40)));
        recorder.messages.clear();
        const std::string file = folder.write("cut.txt", whole.substr(0, cut));
        if (parse(file) != 0) {
            ASSERT_EQ(recorder.messages.size(), 1u);
            continue;
        }
        ++accepted;
        if (GetParam() == Layout::Older && betweenOlderQueries(whole, cut))
            ASSERT_EQ(sweepRows(), firstQuery);
        else
            ASSERT_EQ(sweepRows(), all);
    }
    // Only cuts inside the closing lines of a query can be accepted.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, GetParam() == Layout::Older ? 500 : 200);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CutOffReports, ::testing::Values(Layout::Older, Layout::Newer),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                             return std::string(param.param == Layout::Older ? "Older" : "Newer");
                         });

TEST_F(DriverTest, OlderLayoutCutInsideTheLastQueryIsTruncated)
{
    // The query before the last one ends with its own closing statistics, close to the end.
    const std::string whole = sweepReport(Layout::Older);
    const std::string cut = whole.substr(0, whole.rfind("Sbjct: "));
    const std::string file = folder.write("cut.txt", cut);
    EXPECT_EQ(parse(file), 1);
    expectMessage(recorder.messages, 7, "The Output file seems to be truncated", DriverOrigin,
                  "File: " + file);
}

class RecordingProgress final : public ParseProgress
{
public:
    void setPercent(int percent) override { percents.push_back(percent); }
    void processEvents() override { ++events; }
    std::vector<int> percents;
    int events = 0;
};

TEST_F(DriverTest, ProgressCountsBeyondFourGigabytes)
{
    RecordingProgress progress;
    ParseContext ctx;
    ctx.progress = &progress;
    ctx.fileSize = 5'000'000'000;
    AddBytesRead(ctx, 4'500'000'000);
    AddBytesRead(ctx, 1'000);
    AddBytesRead(ctx, 499'999'000);
    EXPECT_EQ(ctx.bytesRead, 5'000'000'000);
    EXPECT_EQ(progress.percents, (std::vector<int>{90, 100}));
}

TEST_F(DriverTest, ProgressAndEventsDuringAParse)
{
    RecordingProgress progress;
    ReportSpec spec;
    spec.queries.resize(300);
    const std::string file = folder.write("many.txt", BuildReport(spec));
    ASSERT_TRUE(ParseReport(file, {}, lastRecord(), {}, &progress));
    ASSERT_FALSE(progress.percents.empty());
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
    EXPECT_GE(progress.events, 1);
}

} // namespace
} // namespace sq::testing
