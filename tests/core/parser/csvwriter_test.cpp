// Multi-CSV output: file names, header and columns, quoting, the alignment field, the split
// into files of 65000 rows, and a folder that cannot be written.

#include "parsertesting.h"
#include "reportbuilder.h"
#include "support/csvguardcases.h"

#include <algorithm>
#include <cerrno>
#include <map>

namespace sq::testing {
namespace {

// Parses generated reports into CSV files in a scratch folder; SetUp restores default number
// formats and the column keywords before each test.
class CsvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }
    std::uint8_t parseToCsv(const ReportSpec& spec, ParseOptions options, const std::string& base = {})
    {
        // The report is always written as run1.txt; CsvMode::None becomes comma mode so every
        // caller gets CSV files, and a non-empty base, passed in ReportNames, sets the prefix of
        // the CSV names.
        report = folder.write("run1.txt", BuildReport(spec));
        if (options.csvMode == CsvMode::None)
            options.csvMode = CsvMode::Comma;
        return parse(report, options, ReportNames{{}, base});
    }
    [[nodiscard]] std::vector<std::string> folderNames() const;
    std::string csv(int number) const
    {
        // CSV file numbers start at 1, each named after the report plus "-parsed-" and the number.
        return readFile(report + "-parsed-" + std::to_string(number) + ".csv");
    }

    ScratchFolder folder;
    MessageRecorder recorder;
    std::string report;
};

// The names in the test's folder, sorted.
std::vector<std::string> folderNames(const std::string& anyFile)
{
    // Names are sorted so the comparison does not hang on directory order.
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(anyFile).parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The lines of a CSV file (CR LF ends lines; the alignment field holds LF alone).
std::vector<std::string> csvLines(const std::string& text)
{
    std::vector<std::string> lines;
    // Lines split only at CR LF, so the LFs inside the alignment field stay in their line:
    // "a\r\nb\nc\r\n" gives "a" and "b\nc", and a tail without CR LF becomes a last line.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::vector<std::string> CsvTest::folderNames() const
{
    // Qualified with testing:: because the member of the same name hides the free function.
    return testing::folderNames(report);
}

TEST_F(CsvTest, HeaderWithEveryColumn)
{
    ReportSpec spec;
    HspSpec& h = spec.queries[0].hits[0].hsps[0];
    // Positives, frame, strand and method make every optional column appear, giving 27 captions.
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
    // The last field is the alignment, its report lines joined by LF alone; the empty Gaps fields
    // show that no gaps were set.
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
    // Without accessions the two AccNum columns disappear, and without positives, frame and method
    // their columns do too; semicolons separate the 21 fields.
    options.extractAccessions = false;
    options.csvMode = CsvMode::Semicolon;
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
    // The double quotes inside the title must come out doubled within the quoted field.
    hit.name = "sp|P7 the \"best\" hit";
    // 100 letters at 60 a line give two blocks of three lines with a blank line between: seven
    // lines, six LFs and no CR.
    hit.hsps[0].query = std::string(100, 'C');
    hit.hsps[0].lineWidth = 60;
    ASSERT_EQ(parseToCsv(spec, {}), 0);
    const std::string text = csv(1);
    EXPECT_NE(text.find("\"sp|P7 the \"\"best\"\" hit\""), std::string::npos);
    const auto lines = csvLines(text);
    ASSERT_EQ(lines.size(), 2u);
    // The alignment is the last field, found from the last opening of a quoted field.
    const std::string alignment = lines[1].substr(lines[1].rfind(",\"") + 2);
    EXPECT_EQ(std::count(alignment.begin(), alignment.end(), '\n'), 6); // seven lines
    EXPECT_EQ(alignment.find('\r'), std::string::npos);
    EXPECT_NE(alignment.find("  60\n\nQuery: 61"), std::string::npos);
}

TEST_F(CsvTest, RegionalConversionRewritesTheFields)
{
    // With a comma as decimal mark and regionalConversion on, "95.6 bits (48)" becomes "95,6 bits
    // (48)" and "0.001" becomes "0,001".
    RegionalFormats = MakeFormats(FormatSettings{','});
    ReportSpec spec;
    spec.queries[0].hits[0].hsps[0].expect = "0.001";
    ParseOptions options;
    options.regionalConversion = true;
    ASSERT_EQ(parseToCsv(spec, options), 0);
    const auto lines = csvLines(csv(1));
    EXPECT_NE(lines[1].find(",\"95,6 bits (48)\",\"0,001\","), std::string::npos);
}

TEST_F(CsvTest, MissingFolderEndsWithTheFileMessage)
{
    // The folder does not exist, so the first file cannot be created: result 1, a code 4 message
    // whose text is the ENOENT number, and no rows kept.
    const std::string base = folder.file("no/such/folder/run1.txt");
    ASSERT_EQ(parseToCsv(ReportSpec{}, {}, base), 1);
    expectMessage(recorder.messages, 4, std::to_string(ENOENT), "WriteParsedRow (parser/csvwriter.cpp)",
                  "Could not create " + base + "-parsed-1.csv");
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
    // The 13000 copies already hold ten HSPs each; the last hit keeps one, so 13000 × 10 + 1 =
    // 130001 rows.
    hit.hsps.resize(1);
    q.hits.push_back(hit);
    ParseOptions options;
    // With showRepeatedQueries off, the query column is empty after a file's first row, as checked
    // below.
    options.showRepeatedQueries = false;
    options.extractAccessions = false;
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
    // The only row of file 3 has Blast_ID 130001: numbering runs on across files.
    EXPECT_NE(csvLines(csv(3))[1].find(",\"130001\","), std::string::npos);
    // Each file was written under a temporary name and renamed: nothing else is left.
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"run1.txt", "run1.txt-parsed-1.csv",
                                                       "run1.txt-parsed-2.csv", "run1.txt-parsed-3.csv"}));
}

// A report that fails after a first complete file and part of a second.
ReportSpec failingAfterTwoFiles()
{
    HspSpec h;
    h.query = "ACGT";
    HitSpec hit;
    hit.name = "s";
    hit.length = 4;
    hit.hsps.assign(10, h);
    ReportSpec spec;
    QuerySpec& q = spec.queries[0];
    q.length = 4;
    q.hits.assign(6510, hit);
    // 6510 hits × 10 HSPs give 65100 rows; the last HSP's score cannot be read, so the parse fails
    // after one complete 65000-row file and 99 rows of a second.
    q.hits.back().hsps.back().score = "no score";
    return spec;
}

TEST_F(CsvTest, AFailedParseKeepsNoFileOfThisRun)
{
    ParseOptions options;
    options.extractAccessions = false;
    // The failure raises one message whose details report both files removed, and only the report
    // stays in the folder.
    ASSERT_EQ(parseToCsv(failingAfterTwoFiles(), options), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(
        recorder.messages[0].details.find("No CSV file of this report was kept: the unfinished one and the "
                                          "1 complete one written before it were removed."),
        std::string::npos);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"run1.txt"});
}

struct FormulaCase
{
    std::string name;     // a query or hit title
    std::string expected; // its field in the CSV file
};

// Runs CsvTest for each title in the parameter list.
class CsvFormulas : public CsvTest, public ::testing::WithParamInterface<FormulaCase>
{
};

// Spreadsheets run a cell that starts like a formula; such a text is written as text.
TEST_P(CsvFormulas, TitlesThatLookLikeFormulasBecomeText)
{
    ReportSpec spec;
    spec.queries[0].name = GetParam().name;
    spec.queries[0].hits[0].name = GetParam().name;
    ParseOptions options;
    options.extractAccessions = false;
    ASSERT_EQ(parseToCsv(spec, options), 0);
    const auto lines = csvLines(csv(1));
    ASSERT_EQ(lines.size(), 2u);
    const std::string field = "\"" + GetParam().expected + "\"";
    // Query and subject are the first two fields, so the line starts with the field, a comma and
    // the field again; a title starting with "=", "@", "+" or "-" gains a leading apostrophe,
    // while "a=b" stays as it is.
    EXPECT_EQ(lines[1].substr(0, 2 * field.size() + 1), field + "," + field);
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvFormulas,
                         ::testing::Values(FormulaCase{"=2+3*7", "'=2+3*7"},
                                           FormulaCase{"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
                                           FormulaCase{"@SUM(A1:A9)", "'@SUM(A1:A9)"},
                                           FormulaCase{"+x gene", "'+x gene"}, FormulaCase{"-cmd", "'-cmd"},
                                           FormulaCase{"-3 kinase", "'-3 kinase"},
                                           FormulaCase{"+1 frame", "'+1 frame"}, FormulaCase{"a=b", "a=b"}));

// The fields of a CSV line whose fields hold no double quote.
std::vector<std::string> csvFields(const std::string& line)
{
    // Splits at the quote-comma-quote pattern, so each field keeps its own quotes: "\"a\",\"b\""
    // gives "\"a\"" and "\"b\"".
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = line.find("\",\"", at);
        fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at));
        at = end == std::string::npos ? line.size() : end + 2;
    }
    return fields;
}

// Only free text is guarded: the frame, the aligned sequences and the consensus of a protein
// HSP keep their leading "+" or "-" exactly as the report has them.
TEST_F(CsvTest, OnlyFreeTextIsGuarded)
{
    // Maps each caption to its case text for the lookups below; BLASTX brings the frame column and
    // the positives bring theirs.
    std::map<std::string_view, std::string_view> text;
    for (const test::CsvGuardCase& c : test::CsvGuardCases)
        text[c.caption] = c.text;
    ReportSpec spec;
    spec.program = "BLASTX";
    spec.queries[0].name = text["Query"];
    HitSpec& hit = spec.queries[0].hits[0];
    hit.name = text["Subject"];
    hit.hsps[0].method = text["Method"];
    hit.hsps[0].frame = text["Frame"];
    hit.hsps[0].positives = "60/60 (100%)";
    hit.hsps[0].query = text["Query Aligned Sequence"];
    hit.hsps[0].middle = text["Consensus Aligned Sequence"];
    hit.hsps[0].subject = text["Subject Aligned Sequence"];
    ParseOptions options;
    options.extractAccessions = false;
    ASSERT_EQ(parseToCsv(spec, options), 0);
    const auto lines = csvLines(csv(1));
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> captions = csvFields(lines[0]);
    const std::vector<std::string> fields = csvFields(lines[1]);
    // Equal counts show that no field held the separator pattern and split into two.
    ASSERT_EQ(fields.size(), captions.size());
    for (const test::CsvGuardCase& c : test::CsvGuardCases) {
        // Captions are searched with their quotes because csvFields keeps them.
        const auto at = std::find(captions.begin(), captions.end(), "\"" + std::string(c.caption) + "\"");
        ASSERT_NE(at, captions.end()) << c.caption;
        EXPECT_EQ(fields[static_cast<std::size_t>(at - captions.begin())], test::csvFieldOf(c)) << c.caption;
    }
}

} // namespace
} // namespace sq::testing
