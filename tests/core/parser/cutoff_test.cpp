// Cut-off reports: the parse says the report seems truncated, then, when allowed, keeps exactly
// the HSPs whose alignment ended before the cut, and no statistics of the unfinished query.

#include "parsertesting.h"

namespace sq::testing {
namespace {

enum class CutIn
{
    Alignment,  // the middle of an HSP's first subject line: that HSP is lost
    HitTitle,   // the middle of a hit's title: every HSP before it stays
    Statistics, // the middle of a query's first Lambda line: its HSPs stay, its statistics not
    QueryLine   // the middle of the next query's "Query=" line
};

struct Cut
{
    CutIn where;
    int nth; // which occurrence of the place's marker, from 0
};

std::size_t nthMarker(const std::string& text, std::string_view marker, int nth, std::size_t from = 0)
{
    std::size_t at = text.find(marker, from);
    for (int i = 0; i < nth && at != std::string::npos; ++i)
        at = text.find(marker, at + 1);
    return at;
}

// The markers wholly before the cut.
std::size_t count(const std::string& text, std::string_view marker, std::size_t before)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos && at + marker.size() <= before;
         at = text.find(marker, at + 1))
        ++n;
    return n;
}

// Where the cut falls, and the HSPs whose alignment ended before it.
std::pair<std::size_t, std::size_t> cutPoint(const std::string& text, Cut cut)
{
    std::size_t at = std::string::npos;
    switch (cut.where) {
    case CutIn::Alignment:
        at = nthMarker(text, "\nSbjct", 0, nthMarker(text, "\n Score =", cut.nth));
        break;
    case CutIn::HitTitle:
        at = nthMarker(text, "\n>", cut.nth);
        break;
    case CutIn::Statistics:
        at = nthMarker(text, "\nLambda", cut.nth * 2);
        break;
    case CutIn::QueryLine:
        at = nthMarker(text, "\nQuery=", cut.nth);
        break;
    }
    EXPECT_NE(at, std::string::npos);
    at = std::min(at, text.size()) + 6;
    const std::size_t started = count(text, "\n Score =", at);
    return {at, cut.where == CutIn::Alignment ? started - 1 : started};
}

std::vector<std::string> statistic(const QueryStatistics& s)
{
    return {s.queryName, std::to_string(s.queryNumber), s.lambda, s.kappa, s.entropy};
}

std::uint8_t parseCutOff(const std::string& file, CutOffReports mode)
{
    ParseOptions options;
    options.cutOffReports = mode;
    return parse(file, options);
}

class CutOffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    ScratchFolder folder;
};

// One report of each layout (and line breaks), cut in each kind of place.
TEST_F(CutOffTest, KeepsExactlyTheCompleteHsps)
{
    const std::vector<std::string> reports = {
        std::string(SQ_TEST_DATA_DIR) + "/blastplus/blastn_multiquery.txt",
        std::string(SQ_TEST_DATA_DIR) + "/blastplus/blastp_multiquery_crlf.txt",
        std::string(SQ_SHARED_CORPUS_DIR) + "/legacy/cysprot.tblastn"};
    const std::vector<Cut> cuts = {{CutIn::Alignment, 0},  {CutIn::Alignment, 3}, {CutIn::HitTitle, 2},
                                   {CutIn::Statistics, 0}, {CutIn::QueryLine, 1}, {CutIn::Alignment, 14}};
    for (const std::string& report : reports) {
        SCOPED_TRACE(report);
        if (!std::filesystem::exists(report)) {
            std::cout << "skipped, not found: " << report << "\n";
            continue;
        }
        MessageRecorder quiet;
        ASSERT_EQ(parse(report), 0);
        const std::vector<HspRow> whole = parsedRows();
        const std::vector<QueryStatistics> wholeStatistics = lastRecord().Report.Statistics;
        const std::string text = readFile(report);
        for (const Cut cut : cuts) {
            SCOPED_TRACE(static_cast<int>(cut.where) * 100 + cut.nth);
            const auto [at, complete] = cutPoint(text, cut);
            const std::string file = folder.write("cut.txt", text.substr(0, at));
            MessageRecorder recorder;
            ASSERT_EQ(parseCutOff(file, CutOffReports::Parse), 0);
            expectMessage(recorder.messages, 7, "The Output file seems to be truncated",
                          "ParseReport (parser/parsedriver.cpp)", "File: " + file);
            const std::vector<HspRow> rows = parsedRows();
            ASSERT_EQ(rows.size(), complete);
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rowFields(rows[i]), rowFields(whole[i])) << "row " << i;
            EXPECT_TRUE(lastRecord().File.CutOff);
            // The statistics rows of the queries before the cut stay; the query the cut falls
            // in has none (unless the cut falls in the next query's first line).
            const auto finished = static_cast<std::int32_t>(count(text, "\nQuery=", at)) -
                                  (cut.where == CutIn::QueryLine ? 0 : 1);
            std::vector<std::vector<std::string>> expected;
            for (const QueryStatistics& s : wholeStatistics)
                if (s.queryNumber <= finished)
                    expected.push_back(statistic(s));
            std::vector<std::vector<std::string>> kept;
            for (const QueryStatistics& s : lastRecord().Report.Statistics)
                kept.push_back(statistic(s));
            EXPECT_EQ(kept, expected);
        }
    }
}

// The parse window asks; its default answer reads nothing, as before.
TEST_F(CutOffTest, TheUserChoosesWhetherToReadTheCompletePart)
{
    const std::string report = std::string(SQ_TEST_DATA_DIR) + "/blastplus/blastn_multiquery_truncated.txt";
    for (const int answer : {1, 2}) {
        MessageRecorder recorder(answer);
        EXPECT_EQ(parseCutOff(report, CutOffReports::Ask), answer == 1 ? 0 : 1);
        ASSERT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(recorder.messages[0].code, 7);
        EXPECT_EQ(recorder.messages[1].code, 40);
        EXPECT_EQ(recorder.messages[1].text,
                  "The report seems to be cut off. Parse the HSPs that are complete?");
        if (answer == 1) {
            EXPECT_EQ(parsedRows().size(), 20u);
        }
    }
    // Without leave the report fails as it always did, and a whole report is no cut-off one.
    MessageRecorder recorder;
    EXPECT_EQ(parseCutOff(report, CutOffReports::Refuse), 1);
    EXPECT_EQ(recorder.messages.size(), 1u);
    ASSERT_EQ(
        parseCutOff(std::string(SQ_TEST_DATA_DIR) + "/blastplus/blastn_multiquery.txt", CutOffReports::Ask),
        0);
    EXPECT_FALSE(lastRecord().File.CutOff);
    EXPECT_EQ(recorder.messages.size(), 1u);
}

// A report cut before any hit or query could be read ends with the truncation message alone.
TEST_F(CutOffTest, NothingCompleteToRead)
{
    const std::string text = readFile(std::string(SQ_TEST_DATA_DIR) + "/blastplus/blastn_multiquery.txt");
    const std::string file = folder.write("cut.txt", text.substr(0, text.find("\nQuery=") + 3));
    MessageRecorder recorder;
    EXPECT_NE(parseCutOff(file, CutOffReports::Parse), 0);
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(recorder.messages[0].code, 7);
}

} // namespace
} // namespace sq::testing
