// Multi-CSV output: file names, header and columns, quoting, the alignment field, the split
// into files of 65000 rows, and a folder that cannot be written.

#include "parsertesting.h"
#include "reportbuilder.h"

#include <cerrno>

namespace sq::testing {
namespace {

class CsvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Formato0 = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }
    std::uint8_t parseToCsv(const ReportSpec& spec, ParseOptions options, const std::string& base = {})
    {
        report = folder.write("run1.txt", BuildReport(spec));
        if (options.multiCsvMode == 0)
            options.multiCsvMode = 1;
        return ParseBlastReport(report, options.conditions, nullptr, options.cutoffIdentities,
                                options.cutoffPositives, options.multiCsvMode, options.showRepeatedQueries,
                                options.extractAccessions, options.regionalConversion, base);
    }
    std::string csv(int number) const
    {
        return readFile(report + "-parsed-" + std::to_string(number) + ".csv");
    }

    ScratchFolder folder;
    MessageRecorder recorder;
    std::string report;
};

// The lines of a CSV file (CR LF ends lines; the alignment field holds LF alone).
std::vector<std::string> csvLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

TEST_F(CsvTest, HeaderWithEveryColumn)
{
    ReportSpec spec;
    HspSpec& h = spec.queries[0].hits[0].hsps[0];
    h.positives = "60/60 (100%)";
    h.frame = "+1";
    h.strand = "Plus / Plus";
    h.method = "Compositional matrix adjust.";
    ASSERT_EQ(parseToCsv(spec, {}), 0);
    const auto lines = csvLines(csv(1));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "\"Query\",\"Query AccNum\",\"Subject\",\"Subject AccNum\",\"Score\",\"Score text\",\"Expect\","
        "\"Identities PERC\",\"Identities text\",\"Positives PERC\",\"Positives text\",\"Gaps PERC\","
        "\"Gaps text\",\"Frame\",\"Strand\",\"Method\",\"Iteration\",\"Length Query\",\"Length Subject\","
        "\"Position Query\",\"Position Subject\",\"Query Aligned Sequence\",\"Consensus Aligned Sequence\","
        "\"Subject Aligned Sequence\",\"Warnings\",\"Blast_ID\",\"Alignment\"");
    const std::string a(60, 'A');
    EXPECT_EQ(lines[1],
              "\"query1 test\",\"\",\"gi|42|ref|NP_7.1| actin\",\"gi|42|ref|NP_7.1\",\"48\","
              "\"95.6 bits (48)\",\"3e-18\",\"100\",\"60/60 (100%)\",\"100\",\"60/60 (100%)\",\"\",\"\","
              "\"+1\",\"Plus / Plus\",\"Compositional matrix adjust.\",\"1\",\"60\",\"60\","
              "\"1-60 (60)\",\"1-60 (60)\",\"" +
                  a + "\",\"" + a + "\",\"" + a + "\",\"E\",\"1\",\"" + "Query: 1  " + a +
                  "  60\n          " + a + "\nSbjct: 1  " + a + "  60\"");
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(lastRecord().Rows.size() <= 1); // the rows went to the file, not to memory
}

TEST_F(CsvTest, NucleotideColumnsWithoutAccessionsAndWithSemicolons)
{
    ReportSpec spec;
    spec.queries[0].hits[0].hsps[0].strand = "Plus / Minus";
    ParseOptions options;
    options.extractAccessions = 0;
    options.multiCsvMode = 2;
    ASSERT_EQ(parseToCsv(spec, options), 0);
    const auto lines = csvLines(csv(1));
    EXPECT_EQ(lines[0],
              "\"Query\";\"Subject\";\"Score\";\"Score text\";\"Expect\";\"Identities PERC\";"
              "\"Identities text\";\"Gaps PERC\";\"Gaps text\";\"Strand\";\"Iteration\";"
              "\"Length Query\";\"Length Subject\";\"Position Query\";\"Position Subject\";"
              "\"Query Aligned Sequence\";\"Consensus Aligned Sequence\";\"Subject Aligned Sequence\";"
              "\"Warnings\";\"Blast_ID\";\"Alignment\"");
}

TEST_F(CsvTest, QuotesDoubledAndAlignmentLinesJoinedByLineFeeds)
{
    ReportSpec spec;
    HitSpec& hit = spec.queries[0].hits[0];
    hit.name = "sp|P7 the \"best\" hit";
    hit.hsps[0].query = std::string(100, 'C');
    hit.hsps[0].lineWidth = 60;
    ASSERT_EQ(parseToCsv(spec, {}), 0);
    const std::string text = csv(1);
    EXPECT_NE(text.find("\"sp|P7 the \"\"best\"\" hit\""), std::string::npos);
    const auto lines = csvLines(text);
    ASSERT_EQ(lines.size(), 2u);
    const std::string alignment = lines[1].substr(lines[1].rfind(",\"") + 2);
    EXPECT_EQ(std::count(alignment.begin(), alignment.end(), '\n'), 6); // seven lines
    EXPECT_EQ(alignment.find('\r'), std::string::npos);
    EXPECT_NE(alignment.find("  60\n\nQuery: 61"), std::string::npos);
}

TEST_F(CsvTest, RegionalConversionRewritesTheFields)
{
    Formato0 = MakeFormats(FormatSettings{','});
    ReportSpec spec;
    spec.queries[0].hits[0].hsps[0].expect = "0.001";
    ParseOptions options;
    options.regionalConversion = 1;
    ASSERT_EQ(parseToCsv(spec, options), 0);
    const auto lines = csvLines(csv(1));
    EXPECT_NE(lines[1].find(",\"95,6 bits (48)\",\"0,001\","), std::string::npos);
}

TEST_F(CsvTest, MissingFolderEndsWithTheFileMessage)
{
    const std::string base = folder.file("no/such/folder/run1.txt");
    ASSERT_EQ(parseToCsv(ReportSpec{}, {}, base), 1);
    expectMessage(recorder.messages, 4, std::to_string(ENOENT),
                  "Blast_Parsing.ScritturaFile (BlastAlgorithms)", "Rewrite: " + base);
    EXPECT_TRUE(lastRecord().Rows.empty());
}

TEST_F(CsvTest, FilesHoldAtMost65000Rows)
{
    // 130001 short rows: two full files and one with the last row.
    ReportSpec spec;
    HspSpec h;
    h.query = "ACGT";
    HitSpec hit;
    hit.name = "s";
    hit.length = 4;
    hit.hsps.assign(10, h);
    QuerySpec& q = spec.queries[0];
    q.name = "q";
    q.length = 4;
    q.hits.assign(13000, hit);
    hit.hsps.resize(1);
    q.hits.push_back(hit);
    ParseOptions options;
    options.showRepeatedQueries = 0;
    options.extractAccessions = 0;
    ASSERT_EQ(parseToCsv(spec, options), 0);
    for (const auto& [number, rows] :
         std::vector<std::pair<int, std::size_t>>{{1, 65000}, {2, 65000}, {3, 1}}) {
        const auto lines = csvLines(csv(number));
        ASSERT_EQ(lines.size(), rows + 1) << number;
        EXPECT_EQ(lines[0].substr(0, 18), "\"Query\",\"Subject\",");
        // The first row of every file names its query, the next ones leave it empty.
        EXPECT_EQ(lines[1].substr(0, 4), "\"q\",");
        if (rows > 1) {
            EXPECT_EQ(lines[2].substr(0, 3), "\"\",");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(report + "-parsed-4.csv"));
    EXPECT_NE(csvLines(csv(3))[1].find(",\"130001\","), std::string::npos);
}

} // namespace
} // namespace sq::testing
