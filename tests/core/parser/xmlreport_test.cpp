// BLAST XML reports: the rows and statistics of each XML report equal those of the text report
// of the same search on every column XML carries; malformed XML ends with a parse message.

#include "parsertesting.h"

#include "core/parser/xmlhsptext.h"
#include "core/parser/xmlnames.h"
#include "core/parser/xmlreport.h"

#include <algorithm>
#include <tuple>

namespace sq::testing {
namespace {

// XML does not carry the masking that the text shows in the query as lowercase letters; it
// writes masked residues of a translated query (stops too) as X. Both rows lose the masking here.
void dropMasking(HspRow& xml, HspRow& text)
{
    for (auto [x, t] : {std::pair{&xml.QuerySequence, &text.QuerySequence},
                        std::pair{&xml.AlignmentText, &text.AlignmentText}}) {
        if (x->size() != t->size())
            continue;
        for (std::size_t i = 0; i < t->size(); ++i) {
            char& c = (*t)[i];
            const char upper = static_cast<char>(c - 'a' + 'A');
            if (c >= 'a' && c <= 'z' && ((*x)[i] == upper || (*x)[i] == 'X'))
                c = (*x)[i] = upper;
            else if (c == '*' && (*x)[i] == 'X')
                (*x)[i] = c;
        }
    }
}

// Every column of a row except the "Method" line, which XML does not carry.
auto columnsOf(const HspRow& r)
{
    return std::tie(r.LengthQuery, r.LengthSubject, r.ScoreText, r.ExpectText, r.IdentitiesText,
                    r.PositivesText, r.GapsText, r.FrameText, r.StrandText, r.PositionQuery,
                    r.PositionSubject, r.WarningLetters, r.QueryName, r.SubjectName, r.QueryAccNum,
                    r.SubjectAccNum, r.AlignmentText, r.QuerySequence, r.ConsensusSequence, r.SubjectSequence,
                    r.QueryNumber, r.IterationNumber, r.BlastId, r.InUse);
}

// The statistics XML carries, in the order of the text's; a search against a subject file has
// no database and no database figures in XML.
const std::vector<std::string> XmlStatistics = {"Matrix:",
                                                "Gap Penalties:",
                                                "Database:",
                                                "Number of letters in database:",
                                                "Number of sequences in database:",
                                                "Effective search space used:"};
const std::vector<std::string> DatabaseStatistics = {
    "Database:", "Number of letters in database:", "Number of sequences in database:"};

// "name value" of each statistic XML carries. The text names the database by its title, XML by
// the path the search was given: the record's database name stands for either.
std::vector<std::string> carriedStatistics(const QueryStatistics& statistic, const ParseRecord& record,
                                           bool databaseFigures)
{
    std::vector<std::string> carried;
    for (const StatisticPair& pair : statistic.pairs) {
        const bool database = std::ranges::count(DatabaseStatistics, pair.name) > 0;
        if (std::ranges::count(XmlStatistics, pair.name) == 0 || (database && !databaseFigures))
            continue;
        const bool named = pair.name == "Database:" && pair.value == record.Report.DatabaseName;
        carried.push_back(pair.name + " " + (named ? "(the report's database)" : pair.value));
    }
    return carried;
}

std::string pairFile(const std::string& name)
{
    return std::string(SQ_TEST_DATA_DIR) + "/blastxml/" + name;
}

struct PairCase
{
    std::string name;
    std::string file;
    std::string conditions = "-";
    std::uint8_t cutoff = 0;
    std::uint8_t showRepeatedQueries = 1;
    std::uint8_t regionalConversion = 0;
    // A search against a subject file: its XML gives no database figures.
    bool databaseFigures = true;
    // The XML's version line replaced by this one (a program other than BLAST+).
    std::string version = {};
};

void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmlPairTest : public ::testing::TestWithParam<PairCase>
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    ParseRecord parsed(const std::string& file)
    {
        const PairCase& c = GetParam();
        ParseOptions options;
        options.conditions = c.conditions;
        options.cutoffIdentities = c.cutoff;
        options.showRepeatedQueries = c.showRepeatedQueries;
        options.regionalConversion = c.regionalConversion;
        EXPECT_EQ(parse(file, options), 0) << file;
        return lastRecord();
    }

    MessageRecorder recorder;
    ScratchFolder folder;
};

TEST_P(XmlPairTest, RowsAndStatisticsMatchTheTextReport)
{
    const PairCase& c = GetParam();
    const ParseRecord text = parsed(pairFile(c.file + ".txt"));
    std::string xmlFile = pairFile(c.file + ".xml");
    if (!c.version.empty()) {
        std::string report = readFile(xmlFile);
        const std::string element = "<BlastOutput_version>";
        const std::size_t at = report.find(element) + element.size();
        report.replace(at, report.find('<', at) - at, c.version);
        xmlFile = folder.write(c.file + ".xml", report);
    }
    const ParseRecord xml = parsed(xmlFile);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(xml.Report.ProgramIndex, text.Report.ProgramIndex);
    EXPECT_EQ(xml.Report.ProgramLine, c.version.empty() ? text.Report.ProgramLine : c.version);
    ASSERT_GT(text.Rows.size(), 1u);
    ASSERT_EQ(xml.Rows.size(), text.Rows.size());
    for (std::size_t i = 1; i < text.Rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        HspRow xmlRow = xml.Rows[i];
        HspRow textRow = text.Rows[i];
        dropMasking(xmlRow, textRow);
        EXPECT_EQ(columnsOf(xmlRow), columnsOf(textRow));
        EXPECT_TRUE(xml.Rows[i].MethodText.empty());
    }
    // XML leaves the method out, but not its column.
    EXPECT_EQ(MakeColumnList(1, &xml.Rows[1]), MakeColumnList(1, &text.Rows[1]));
    const auto& expected = text.Report.Statistics;
    const auto& actual = xml.Report.Statistics;
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("statistics " + std::to_string(i));
        EXPECT_EQ(std::tie(actual[i].queryName, actual[i].statId, actual[i].queryNumber, actual[i].iteration,
                           actual[i].lambda, actual[i].kappa, actual[i].entropy),
                  std::tie(expected[i].queryName, expected[i].statId, expected[i].queryNumber,
                           expected[i].iteration, expected[i].lambda, expected[i].kappa,
                           expected[i].entropy));
        EXPECT_EQ(carriedStatistics(actual[i], xml, c.databaseFigures),
                  carriedStatistics(expected[i], text, c.databaseFigures));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, XmlPairTest,
    ::testing::Values(PairCase{"Blastp", "blastp"}, PairCase{"Blastn", "blastn"},
                      PairCase{"Megablast", "megablast"},
                      PairCase{"BlastnMinusStrand", "blastn_minus", "-", 0, 1, 0, false},
                      PairCase{"Blastx", "blastx"}, PairCase{"Tblastn", "tblastn"},
                      PairCase{"Tblastx", "tblastx"}, PairCase{"PsiblastRounds", "psiblast"},
                      // Identical database sequences: one hit with the titles of each.
                      PairCase{"MultiTitleHits", "multititle"},
                      // Conditions, cut-offs, repeated names and the regional format act alike.
                      PairCase{"BlastpOptions", "blastp", "LIE", 80, 0, 1},
                      PairCase{"BlastxOptions", "blastx", "LIEF", 70, 0, 0},
                      // Expect values are rounded as BLAST+ rounds them whatever the version.
                      PairCase{"BlastpOtherVersion", "blastp", "-", 0, 1, 0, true,
                               "BLASTP 2.2.26 [Sep-21-2011]"}),
    [](const ::testing::TestParamInfo<PairCase>& param) { return param.param.name; });

// The display rules and number texts beyond the pairs: identifiers the pairs do not show, the
// older programs' spellings and the limits of each number form.
TEST(XmlTexts, NamesAndNumbersAsTheTextWritesThem)
{
    EXPECT_EQ(ShownSubjectName("gnl|BL_ORD_ID|13", "AT5G61537.2 protein"), "AT5G61537.2 protein");
    EXPECT_EQ(ShownSubjectName("gi|374670948|emb|AL156372.7|", "Bacillus"), "AL156372.7 Bacillus");
    EXPECT_EQ(ShownSubjectName("ref|NP_001.2|", "kinase"), "NP_001.2 kinase");
    EXPECT_EQ(ShownSubjectName("pdb|1ABC|A", "chain"), "1ABC_A chain");
    EXPECT_EQ(ShownSubjectName("lcl|chr1_230", "rat"), "chr1_230 rat");
    EXPECT_EQ(ShownSubjectName("chr1_230", "rat"), "chr1_230 rat");
    EXPECT_EQ(ShownSubjectName("gi|9|gb|AC9.1|", "gi|9|gb|AC9.1| mRNA"), "gi|9|gb|AC9.1| mRNA");
    EXPECT_EQ(ShownSubjectName("gi|42|ref|NP_7.1|", "kinase", true), "gi|42|ref|NP_7.1| kinase");
    EXPECT_EQ(ShownSubjectName("gi|42|ref|NP_7.1|", "kinase >gi|9|gb|AAB9.1| PREDICTED: kinase", true),
              "gi|42|ref|NP_7.1| kinase gi|9|gb|AAB9.1| PREDICTED: kinase");
    EXPECT_EQ(ShownSubjectName("gnl|BL_ORD_ID|4", "size > 5 kb >lcl|chr2 >tail"), "size > 5 kb chr2 >tail");
    EXPECT_EQ(ShownQueryName("Query_3", "YFR024W homolog"), "YFR024W homolog");
    EXPECT_EQ(ShownQueryName("lcl|Query_3", ""), "");
    EXPECT_EQ(ShownQueryName("gi|1|ref|NM_1.4|", "region"), "NM_1.4 region");

    EXPECT_EQ(ExpectValueText(0), "0.0");
    EXPECT_EQ(ExpectValueText(9e-181), "0.0");
    EXPECT_EQ(ExpectValueText(3.17919e-170), "3e-170");
    EXPECT_EQ(ExpectValueText(1.71802e-136), "2e-136");
    EXPECT_EQ(ExpectValueText(2.9e-99), "3e-99");
    EXPECT_EQ(ExpectValueText(0.000876), "9e-04");
    EXPECT_EQ(ExpectValueText(0.00712), "0.007");
    EXPECT_EQ(ExpectValueText(0.6449), "0.64");
    EXPECT_EQ(ExpectValueText(6.43), "6.4");
    EXPECT_EQ(ExpectValueText(123.4), "  123");
    EXPECT_EQ(BitScoreText(99.9), "99.9");
    EXPECT_EQ(BitScoreText(99.94), "99");
    EXPECT_EQ(BitScoreText(465.907), "465");
    EXPECT_EQ(BitScoreText(12345.6), "1.235e+04");
    EXPECT_EQ(RatioText(243, 299), "243/299 (81%)");
    EXPECT_EQ(RatioText(299, 300), "299/300 (99%)");
    EXPECT_EQ(RatioText(0, 0), "0/0 (100%)");
}

} // namespace
} // namespace sq::testing
