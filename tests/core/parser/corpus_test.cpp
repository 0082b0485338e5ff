// Every report of the shared corpus and of our own fixtures ends as the rules say: the
// accepted ones give one row per HSP (counts checked against an independent parser), the
// rejected ones end with their message.

#include "parsertesting.h"

#include "core/parser/htmlreport.h"

#include <map>

namespace sq::testing {
namespace {

// The outcome of one report with every row kept: a row count, or a message text.
struct Outcome
{
    // -1 marks a report that fails, where no row count applies.
    int rows = -1;
    std::string message; // non-empty: the parse fails with this code 7 text
    // The function name the failure message must give as its origin.
    std::string origin = "ParseReport (parser/parsedriver.cpp)";
    bool detailIsFile = true; // "File: " + name, else the scanner's error context
};

// The origin is left empty because checkFolder reads it only when a message is expected.
Outcome rows(int n)
{
    return Outcome{n, {}, {}, true};
}

Outcome fails(std::string message)
{
    return Outcome{-1, std::move(message), "ParseReport (parser/parsedriver.cpp)", true};
}

// Expected outcomes for the shared corpus, keyed by path below SQ_SHARED_CORPUS_DIR; the static
// local builds the map once.
const std::map<std::string, Outcome>& sharedOutcomes()
{
    static const std::map<std::string, Outcome> outcomes = {
        {"blastplus/blastn.html", rows(11)},
        {"blastplus/blastn_minus_strand.txt", rows(1)},
        {"blastplus/blastn_multiquery.txt", rows(21)},
        {"blastplus/blastn_multiquery_truncated.txt", fails("The Output file seems to be truncated")},
        {"blastplus/blastp.html", rows(13)},
        {"blastplus/blastp_multiquery.txt", rows(23)},
        {"blastplus/blastp_multiquery_crlf.txt", rows(23)},
        {"blastplus/blastx_multiquery.txt", rows(61)},
        {"blastplus/empty.txt", fails("No Database found")},
        {"blastplus/megablast_multiquery.txt", rows(10)},
        {"blastplus/psiblast_3rounds.txt", rows(39)},
        {"blastplus/tblastn_multiquery.txt", rows(20)},
        {"blastplus/tblastn_multiquery_crlf.txt", rows(20)},
        {"blastplus/tblastx.html", rows(33)},
        {"blastplus/tblastx.txt", rows(33)},
        {"legacy/503384.MEGABLAST.2", rows(20)},
        {"legacy/AE003528_ecoli.bls", rows(15)},
        {"legacy/HUMBETGLOA.tblastx", rows(21)},
        {"legacy/a_thaliana.blastn", rows(31)},
        {"legacy/bl2seq+.blastn", rows(1)},
        {"legacy/bl2seq.blastn", rows(2)},
        {"legacy/bl2seq.out", rows(1)},
        {"legacy/blastp2215.blast", rows(0)},
        {"legacy/bug1986.blastp", rows(2)},
        {"legacy/catalase-webblast.BLASTP", rows(10)},
        {"legacy/cysprot.tblastn", rows(34)},
        {"legacy/ecoli_domains.rpsblast", fails("No Database found")},
        {"legacy/ecolitst.bls", rows(4)},
        {"legacy/frac_problems.blast", rows(15)},
        {"legacy/multiresult_blastn+.bls", rows(36)},
        {"legacy/multiseq.bls", rows(1)},
        {"legacy/phi.out", rows(18)},
        {"legacy/psiblastreport.out", rows(287)},
        {"legacy/rpsblast_no_hits.bls", rows(0)},
        {"legacy/short.blx", rows(30)},
        {"legacy/tblastn.out", rows(4)},
    };
    return outcomes;
}

// Own fixtures below SQ_TEST_DATA_DIR; some paths repeat shared ones with other counts
// (blastp.html 14 against 13), so the two folders hold different files under the same names.
const std::map<std::string, Outcome>& ownOutcomes()
{
    static const std::map<std::string, Outcome> outcomes = {
        {"bl2seq/bl2seq_blastp.txt", rows(1)},
        {"blastplus/blastn.html", rows(12)},
        {"blastplus/blastn_minus_strand.txt", rows(1)},
        {"blastplus/blastn_multiquery.txt", rows(21)},
        {"blastplus/blastn_multiquery_truncated.txt", fails("The Output file seems to be truncated")},
        {"blastplus/blastp.html", rows(14)},
        {"blastplus/blastp_multiquery.txt", rows(24)},
        {"blastplus/blastp_multiquery_crlf.txt", rows(24)},
        {"blastplus/blastx_multiquery.txt", rows(63)},
        {"blastplus/empty.txt", fails("No Database found")},
        {"blastplus/megablast_multiquery.txt", rows(11)},
        {"blastplus/psiblast_3rounds.txt", rows(43)},
        {"blastplus/rpsblast.txt", rows(24)},
        {"blastplus/rpstblastn.txt", rows(33)},
        {"blastplus/tblastn_multiquery.txt", rows(18)},
        {"blastplus/tblastn_multiquery_crlf.txt", rows(18)},
        {"blastplus/tblastx.html", rows(42)},
        {"blastplus/tblastx.txt", rows(42)},
    };
    return outcomes;
}

class CorpusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    // Parses a report as the parse window does (an HTML report through its text).
    std::uint8_t parseReport(const std::string& file)
    {
        // Text reports go straight to parse; an HTML report is first converted into a text file in
        // the scratch folder, and m_parsed is pointed at that file so an expected failure detail
        // names the file that was really parsed.
        if (!IsHtmlReportName(file))
            return parse(file);
        const std::string text = folder.file("report-text.txt");
        // A failed conversion is recorded, yet the test still parses the text path.
        EXPECT_TRUE(WriteHtmlReportText(file, text).has_value());
        m_parsed = text;
        return parse(text);
    }

    void checkFolder(const std::filesystem::path& root, const std::map<std::string, Outcome>& outcomes)
    {
        // Each entry needs its file to exist, clears messages left by the previous report and
        // resets m_parsed to the report path before parseReport may replace it.
        for (const auto& [name, outcome] : outcomes) {
            SCOPED_TRACE(name);
            const std::string file = (root / name).string();
            ASSERT_TRUE(std::filesystem::exists(file));
            recorder.messages.clear();
            m_parsed = file;
            const std::uint8_t result = parseReport(file);
            // An accepted report returns 0, raises no message and gives exactly the expected
            // number of rows.
            if (outcome.message.empty()) {
                EXPECT_EQ(result, 0);
                EXPECT_TRUE(recorder.messages.empty());
                EXPECT_EQ(parsedRows().size(), static_cast<std::size_t>(outcome.rows));
                continue;
            }
            // A rejected report returns 1 with a code 7 message whose details are "File: " plus
            // the parsed path, or "In " plus it when detailIsFile is false.
            EXPECT_EQ(result, 1);
            const std::string details = outcome.detailIsFile ? "File: " + m_parsed : "In " + m_parsed;
            expectMessage(recorder.messages, 7, outcome.message, outcome.origin, details);
        }
    }

    ScratchFolder folder;
    MessageRecorder recorder;

private:
    // The path named in failure details: the report itself or, for HTML, its converted text.
    std::string m_parsed;
};

TEST_F(CorpusTest, SharedReportsEndAsTheRulesSay)
{
    // Both subfolders must exist; otherwise the whole test is skipped rather than failed.
    const std::filesystem::path root = SQ_SHARED_CORPUS_DIR;
    if (!std::filesystem::exists(root / "legacy") || !std::filesystem::exists(root / "blastplus"))
        GTEST_SKIP() << "shared corpus not found at " << root;
    checkFolder(root, sharedOutcomes());
}

TEST_F(CorpusTest, OwnReportsEndAsTheRulesSay)
{
    checkFolder(SQ_TEST_DATA_DIR, ownOutcomes());
}

// The HTML report gives the same rows as the text report of the same search.
TEST_F(CorpusTest, HtmlReportGivesTheRowsOfItsText)
{
    const std::filesystem::path root = SQ_TEST_DATA_DIR;
    // The HTML rows are copied before the second parse replaces them; the HTML report may have
    // fewer rows, so each is compared with the text row at the same index.
    ASSERT_EQ(parseReport((root / "blastplus/blastp.html").string()), 0);
    const auto html = parsedRows();
    ASSERT_EQ(parse((root / "blastplus/blastp_multiquery.txt").string()), 0);
    const auto text = parsedRows();
    ASSERT_FALSE(html.empty());
    ASSERT_LE(html.size(), text.size());
    for (std::size_t i = 0; i < html.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(html[i].QueryName, text[i].QueryName);
        EXPECT_EQ(html[i].SubjectName, text[i].SubjectName);
        EXPECT_EQ(html[i].ScoreText, text[i].ScoreText);
        EXPECT_EQ(html[i].ExpectText, text[i].ExpectText);
        EXPECT_EQ(html[i].PositionQuery, text[i].PositionQuery);
        EXPECT_EQ(html[i].PositionSubject, text[i].PositionSubject);
        EXPECT_EQ(html[i].AlignmentText, text[i].AlignmentText);
    }
}

// CR LF and LF copies of a report give the same rows.
TEST_F(CorpusTest, CrLfCopyGivesTheSameRows)
{
    const std::filesystem::path root = SQ_TEST_DATA_DIR;
    // Each LF report and its CR LF copy must give the same row count and equal fields, including
    // the multi-line alignment text and the warning letters.
    for (const std::string name : {"blastp_multiquery", "tblastn_multiquery"}) {
        ASSERT_EQ(parse((root / ("blastplus/" + name + ".txt")).string()), 0);
        const auto lf = parsedRows();
        ASSERT_EQ(parse((root / ("blastplus/" + name + "_crlf.txt")).string()), 0);
        const auto crlf = parsedRows();
        ASSERT_EQ(lf.size(), crlf.size());
        for (std::size_t i = 0; i < lf.size(); ++i) {
            EXPECT_EQ(lf[i].QueryName, crlf[i].QueryName);
            EXPECT_EQ(lf[i].SubjectName, crlf[i].SubjectName);
            EXPECT_EQ(lf[i].AlignmentText, crlf[i].AlignmentText);
            EXPECT_EQ(lf[i].FrameText, crlf[i].FrameText);
            EXPECT_EQ(lf[i].WarningLetters, crlf[i].WarningLetters);
        }
    }
}

} // namespace
} // namespace sq::testing
