// The parse driver's input checks, line-break detection and progress.

#include "parsertesting.h"
#include "reportbuilder.h"

#include "core/parser/parsecontext.h"

#include <cerrno>

namespace sq::testing {
namespace {

constexpr std::string_view DriverOrigin = "Blast_Parsing (BlastAlgorithms)";

class DriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Formato0 = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }
    ScratchFolder folder;
    MessageRecorder recorder;
};

struct LineBreakCase
{
    std::string name;
    std::string text;
    int result;
};

class LineBreaks : public DriverTest, public ::testing::WithParamInterface<LineBreakCase>
{
};

TEST_P(LineBreaks, FirstLineBreakDecides)
{
    EXPECT_EQ(DetectLineBreaks(folder.write("f.txt", GetParam().text)), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(LineBreakCase{"CrLf", "ab\r\ncd\n", -1}, LineBreakCase{"Lf", "ab\ncd\r\n", -2},
                      LineBreakCase{"Empty", "", -1}, LineBreakCase{"NoLineBreak", "abc", -2},
                      LineBreakCase{"LoneCr", "ab\rcd", -1}),
    [](const ::testing::TestParamInfo<LineBreakCase>& param) { return param.param.name; });

TEST_F(DriverTest, UnreadableFilesGiveTheirErrorNumber)
{
    EXPECT_EQ(DetectLineBreaks(folder.file("missing.txt")), ENOENT);
    const std::string missing = folder.file("missing.txt");
    EXPECT_EQ(parse(missing), 1);
    expectMessage(recorder.messages, 4, std::to_string(ENOENT), DriverOrigin, "Dos_Unix: " + missing);

    recorder.messages.clear();
    std::filesystem::create_directory(folder.file("dir.txt"));
    EXPECT_EQ(parse(folder.file("dir.txt")), 1);
    expectMessage(recorder.messages, 4, std::to_string(EISDIR), DriverOrigin,
                  "Dos_Unix: " + folder.file("dir.txt"));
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
    const std::size_t records = ParseRecords.size();
    EXPECT_EQ(parse(file), 1);
    expectMessage(recorder.messages, 7, GetParam().message, DriverOrigin, "File: " + file);
    EXPECT_EQ(ParseRecords.size(), records);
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
                  "The Output file seems to be truncated"}),
    [](const ::testing::TestParamInfo<InputCase>& param) { return param.param.name; });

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
    EXPECT_EQ(recorder.messages[0].origin, "Blast_Parsing.Start_Parsing (BlastAlgorithms)");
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
    ASSERT_EQ(ParseBlastReport(file, "-", &progress, 0, 0, 0, 1, 1, 0), 0);
    ASSERT_FALSE(progress.percents.empty());
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
    EXPECT_GE(progress.events, 1);
}

} // namespace
} // namespace sq::testing
