// The scanner and the alignment reader on small built reports: fields of the rows in both
// layouts and with both line breaks, the spelling switches, names, cut-offs and failures.

#include "parsertesting.h"
#include "reportbuilder.h"

namespace sq::testing {
namespace {

// writeReport always writes "report.txt", so each call replaces the previous report in the test's
// folder.
class ScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }
    std::string writeReport(const ReportSpec& spec, bool crlf = false)
    {
        const std::string text = BuildReport(spec);
        return folder.write("report.txt", crlf ? withCrLf(text) : text);
    }
    ScratchFolder folder;
    MessageRecorder recorder;
};

// Builds the expected details: the query part appears only when a query is given, and the subject
// and HSP number only when a subject is given. For example, ("f", 2, "q", "") gives In f, query
// "q".
std::string detailOf(const std::string& file, int blastId, const std::string& query,
                     const std::string& subject)
{
    std::string detail = "In " + file;
    if (!query.empty())
        detail += ", query \"" + query + "\"";
    if (!subject.empty())
        detail += ", subject \"" + subject + "\", HSP " + std::to_string(blastId);
    return detail;
}

// A BLASTN hit with a plus-strand HSP of one line and a minus-strand HSP of two lines.
ReportSpec nucleotideReport(Layout layout)
{
    // The subject has one gap, so it holds 59 residues: starting at 154, it ends at 154 + 59 - 1 =
    // 212.
    HspSpec plus;
    plus.identities = "58/60 (96%)";
    plus.gaps = "1/60 (1%)";
    plus.strand = layout == Layout::Older ? "Plus / Plus" : "Plus/Plus";
    plus.query = "aggaatgctgtttaattggaatcgtacaatggagaatttgacggaaatagaatcaacgat";
    plus.middle = "|||||||||||||||||||||||  |||||||||||||||||||||||||||||||||||";
    plus.subject = "aggaatgctgtttaattggaatca-acaatggagaatttgacggaaatagaatcaacgat";
    plus.subjectStart = 154;
    // The minus HSP starts as a copy of the plus one, keeping its identities and gaps, and
    // overrides the rest.
    HspSpec minus = plus;
    minus.score = "40.1 bits (20)";
    minus.expect = "e-105";
    minus.strand = layout == Layout::Older ? "Plus / Minus" : "Plus/Minus";
    // 80 columns at width 60 make two triplets. The falling subject runs 500 to 441, then 440 to
    // 421.
    minus.query = std::string(60, 'c') + std::string(20, 'g');
    minus.middle = std::string(80, '|');
    minus.subject = minus.query;
    minus.lineWidth = 60;
    minus.subjectStart = 500;
    minus.subjectFalls = true;
    HitSpec hit;
    hit.name = "gb|AY052359.1| Arabidopsis thaliana At2g17400 mRNA, complete cds";
    hit.length = 2826;
    hit.hsps = {plus, minus};
    ReportSpec spec;
    spec.layout = layout;
    spec.queries[0].name = "q1 sample";
    // The query is 80 long, so the 60-column plus HSP covers only part of it, while the minus HSP
    // covers it all.
    spec.queries[0].length = 80;
    spec.queries[0].hits = {hit};
    return spec;
}

struct LayoutCase
{
    Layout layout;
    bool crlf;
};

class RowFields : public ScannerTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(RowFields, NucleotideRowsCarryEveryField)
{
    const ReportSpec spec = nucleotideReport(GetParam().layout);
    const std::string file = writeReport(spec, GetParam().crlf);
    ASSERT_EQ(parse(file), 0);
    EXPECT_TRUE(recorder.messages.empty());
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 2u);
    const HspRow& a = rows[0];
    EXPECT_EQ(a.QueryName, "q1 sample");
    EXPECT_EQ(a.SubjectName, "gb|AY052359.1| Arabidopsis thaliana At2g17400 mRNA, complete cds");
    EXPECT_EQ(a.LengthQuery, "80");
    EXPECT_EQ(a.LengthSubject, "2826");
    EXPECT_EQ(a.ScoreText, "95.6 bits (48)");
    EXPECT_EQ(a.ExpectText, "3e-18");
    EXPECT_EQ(a.IdentitiesText, "58/60 (96%)");
    EXPECT_EQ(a.PositivesText, "");
    EXPECT_EQ(a.GapsText, "1/60 (1%)");
    EXPECT_EQ(a.FrameText, "");
    EXPECT_EQ(a.StrandText, spec.queries[0].hits[0].hsps[0].strand);
    EXPECT_EQ(a.MethodText, "");
    // Ranges read start-end, followed by the residue count in parentheses. The gapped subject
    // gives 59.
    EXPECT_EQ(a.PositionQuery, "1-60 (60)");
    EXPECT_EQ(a.PositionSubject, "154-212 (59)");
    EXPECT_EQ(a.AlignmentText, ExpectedAlignment(spec.queries[0].hits[0].hsps[0], GetParam().layout));
    EXPECT_EQ(a.QuerySequence, spec.queries[0].hits[0].hsps[0].query);
    EXPECT_EQ(a.ConsensusSequence, spec.queries[0].hits[0].hsps[0].middle);
    EXPECT_EQ(a.SubjectSequence, spec.queries[0].hits[0].hsps[0].subject);
    EXPECT_EQ(a.QueryAccNum, "");
    EXPECT_EQ(a.SubjectAccNum, "gb|AY052359.1");
    // Row a has the F that row b lacks. Row a spans 1-60 of the 80-letter query, while row b spans
    // all of it.
    EXPECT_EQ(a.WarningLetters, "LEIF");
    EXPECT_EQ(a.QueryNumber, 1);
    EXPECT_EQ(a.IterationNumber, 1);
    EXPECT_EQ(a.BlastId, 1);
    EXPECT_EQ(a.InUse, 1);

    const HspRow& b = rows[1];
    EXPECT_EQ(b.ExpectText, "e-105"); // kept as written without regional conversion
    EXPECT_EQ(b.PositionQuery, "1-80 (80)");
    // A falling subject keeps its larger start first.
    EXPECT_EQ(b.PositionSubject, "500-421 (80)");
    EXPECT_EQ(b.AlignmentText, ExpectedAlignment(spec.queries[0].hits[0].hsps[1], GetParam().layout));
    EXPECT_EQ(b.QuerySequence.size(), 80u);
    EXPECT_EQ(b.WarningLetters, "LEI");
    EXPECT_EQ(b.BlastId, 2);

    const ParseRecord& record = lastRecord();
    EXPECT_EQ(record.Report.ProgramIndex, 3);
    EXPECT_EQ(record.Report.ProgramLine,
              GetParam().layout == Layout::Older ? "BLASTN 2.2.1 [Apr-13-2001]" : "BLASTN 2.12.0+");
    EXPECT_EQ(record.Report.DatabaseName, "testdb");
    EXPECT_EQ(record.ParseState, 1);
    EXPECT_EQ(record.File.FileName, file);
}

// Both layouts, each with LF and with CR LF line breaks.
INSTANTIATE_TEST_SUITE_P(Layouts, RowFields,
                         ::testing::Values(LayoutCase{Layout::Older, false}, LayoutCase{Layout::Older, true},
                                           LayoutCase{Layout::Newer, false},
                                           LayoutCase{Layout::Newer, true}));

// A newer-layout BLASTX report with a method, positives, gaps and a frame, checking that each
// reaches its row field.
TEST_F(ScannerTest, ProteinRowsWithFramesMethodAndPositives)
{
    ReportSpec spec;
    spec.program = "BLASTX";
    spec.layout = Layout::Newer;
    HspSpec h;
    h.score = "52.4 bits (125)";
    h.expect = "2e-59";
    h.method = "Compositional matrix adjust.";
    h.identities = "52/60 (86%)";
    h.positives = "55/60 (91%)";
    h.gaps = "2/60 (3%)";
    h.frame = "+2";
    h.query = std::string(60, 'M');
    spec.queries[0].length = 180;
    spec.queries[0].hits[0].hsps = {h};
    ASSERT_EQ(parse(writeReport(spec)), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].MethodText, "Compositional matrix adjust.");
    EXPECT_EQ(rows[0].PositivesText, "55/60 (91%)");
    EXPECT_EQ(rows[0].FrameText, "+2");
    EXPECT_EQ(rows[0].WarningLetters, "EIF"); // 180 = 3 x 60: no L for BLASTX
    EXPECT_EQ(lastRecord().Report.ProgramIndex, 4);
}

TEST_F(ScannerTest, NamesAcrossLinesAndQueriesWithoutHits)
{
    ReportSpec spec;
    QuerySpec empty;
    empty.name = "orphan peptide";
    empty.hits.clear();
    spec.queries.push_back(empty);
    std::string text = BuildReport(spec);
    // The query name on the line after "Query=", the hit description over three lines.
    text.replace(text.find("Query= query1 test"), 18, "Query=\nquery1 test");
    // The continuation lines are indented, and the parsed name joins them with single spaces.
    const std::string hitLine = ">gi|42|ref|NP_7.1| actin\n";
    text.replace(text.find(hitLine), hitLine.size(),
                 ">gi|42|ref|NP_7.1| actin related\n           protein 2/3 complex\n           subunit 1A\n");
    ASSERT_EQ(parse(folder.write("names.txt", text)), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].QueryName, "query1 test");
    EXPECT_EQ(rows[0].SubjectName, "gi|42|ref|NP_7.1| actin related protein 2/3 complex subunit 1A");
    EXPECT_EQ(rows[0].QueryAccNum, "");
    EXPECT_EQ(rows[0].SubjectAccNum, "gi|42|ref|NP_7.1");
    ASSERT_EQ(lastRecord().Report.Statistics.size(), 1u); // the query without hits gets none
}

// The line break in the name puts the title over two lines, and the parse must join them with a
// space rather than gluing "Mus" to "musculus".
TEST_F(ScannerTest, WrappedQueryTitlesKeepTheirWordsApart)
{
    ReportSpec spec;
    spec.layout = Layout::Newer;
    spec.queries[0].name = "YFR024W fibronectin type III domain-containing protein homolog [Mus\nmusculus]";
    ASSERT_EQ(parse(writeReport(spec)), 0);
    ASSERT_EQ(parsedRows().size(), 1u);
    EXPECT_EQ(parsedRows()[0].QueryName,
              "YFR024W fibronectin type III domain-containing protein homolog [Mus musculus]");
}

TEST_F(ScannerTest, ShortConsensusLinesKeepTheSequencesInStep)
{
    // A consensus line that ends before the sequences do (its blanks cut off) still fills
    // its columns, so the consensus of the next line starts where the others do.
    ReportSpec spec;
    HspSpec& h = spec.queries[0].hits[0].hsps[0];
    h.query = std::string(70, 'A');
    h.lineWidth = 60;
    // The builder's first consensus chunk is 10 letters followed by 50 blanks, and the second
    // chunk is 10 letters.
    h.middle = std::string(10, 'A') + std::string(50, ' ') + std::string(10, 'A');
    std::string text = BuildReport(spec);
    const std::string padded = std::string(10, 'A') + std::string(50, ' ');
    // The first match of 10 letters followed by 50 blanks is in the consensus line, since the
    // query line has no such run. Cutting the blanks makes the line end early.
    text.replace(text.find(padded), padded.size(), std::string(10, 'A'));
    ASSERT_EQ(parse(folder.write("short.txt", text)), 0);
    ASSERT_EQ(parsedRows().size(), 1u);
    EXPECT_EQ(parsedRows()[0].ConsensusSequence, h.middle);
}

TEST_F(ScannerTest, TitleDirectlyBeforeLengthKeepsItsLastLine)
{
    // Web BLAST writes "Length=" right under the title, with no empty line in between.
    ReportSpec spec;
    spec.layout = Layout::Newer;
    // The trailing space before the line break is kept on purpose, and the joined name must still
    // have only one space there.
    spec.queries[0].name = "gi|15608519|ref|NP_215895.1| pyrimidine regulatory protein PyrR [Mycobacterium \n"
                           "tuberculosis H37Rv]";
    std::string text = BuildReport(spec);
    text.replace(text.find("H37Rv]\n\nLength="), 16, "H37Rv]\nLength=");
    ASSERT_EQ(parse(folder.write("web.txt", text)), 0);
    ASSERT_EQ(parsedRows().size(), 1u);
    EXPECT_EQ(
        parsedRows()[0].QueryName,
        "gi|15608519|ref|NP_215895.1| pyrimidine regulatory protein PyrR [Mycobacterium tuberculosis H37Rv]");
}

TEST_F(ScannerTest, CutoffDropsRowsAndTheirNumbers)
{
    ReportSpec spec;
    HspSpec weak;
    weak.identities = "25/50 (50%)";
    HspSpec strong;
    strong.identities = "59/60 (98%)";
    // A cutoff of 60 drops the 50% HSP and keeps both 98% ones. BlastId keeps the report's
    // numbering, so the kept rows are 1 and 3, not 1 and 2.
    spec.queries[0].hits[0].hsps = {strong, weak, strong};
    ParseOptions options;
    options.cutoffIdentities = 60;
    ASSERT_EQ(parse(writeReport(spec), options), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].BlastId, 1);
    EXPECT_EQ(rows[1].BlastId, 3);
}

TEST_F(ScannerTest, RegionalConversionRewritesNumbers)
{
    // The comma decimal mark applies only to this test, because SetUp resets the formats for the
    // next one.
    RegionalFormats = MakeFormats(FormatSettings{','});
    ReportSpec spec = nucleotideReport(Layout::Older);
    ParseOptions options;
    options.regionalConversion = true;
    ASSERT_EQ(parse(writeReport(spec), options), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ScoreText, "95,6 bits (48)");
    // Conversion supplies the missing mantissa, so "e-105" becomes "1e-105".
    EXPECT_EQ(rows[1].ExpectText, "1e-105");
    EXPECT_EQ(rows[0].WarningLetters, "LEIF");
}

TEST_F(ScannerTest, LongPositionsKeepTheirWholeValue)
{
    ReportSpec spec;
    HspSpec h;
    // The positions need more than 32 bits: 123456789012 plus 60 residues ends at 123456789071,
    // and that value must come through exact.
    h.queryStart = 123456789012;
    h.subjectStart = 998877665544;
    spec.queries[0].length = 123456789071;
    spec.queries[0].hits[0].length = 999999999999;
    spec.queries[0].hits[0].hsps = {h};
    ASSERT_EQ(parse(writeReport(spec)), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PositionQuery, "123456789012-123456789071 (60)");
    EXPECT_EQ(rows[0].PositionSubject, "998877665544-998877665603 (60)");
    EXPECT_EQ(rows[0].WarningLetters, "LEF");
}

TEST_F(ScannerTest, LastQueryEndingAtEndOfFileIsRead)
{
    ReportSpec spec;
    spec.layout = Layout::Newer;
    std::string text = BuildReport(spec);
    // Stripping the trailing line breaks makes the file end right after "Number of Sequences: 2",
    // the last of the final statistics lines.
    while (text.back() == '\n')
        text.pop_back();
    ASSERT_EQ(parse(folder.write("noend.txt", text)), 0);
    EXPECT_EQ(parsedRows().size(), 1u);
    ASSERT_EQ(lastRecord().Report.Statistics.size(), 1u);
    const std::vector<StatisticPair>& pairs = lastRecord().Report.Statistics[0].pairs;
    const auto last = std::find_if(pairs.begin(), pairs.end(), [](const StatisticPair& pair) {
        return pair.name == "Number of Sequences:";
    });
    ASSERT_NE(last, pairs.end());
    EXPECT_EQ(last->value, "2");
}

struct FailureCase
{
    std::string name;
    // Only the first occurrence of from is replaced.
    std::string from; // text replaced in the built report
    std::string to;
    std::string message;
    int blastId;
    std::string query;
    std::string subject;
};

class ScanFailures : public ScannerTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(ScanFailures, EndWithTheirMessageAndAnEmptyRecord)
{
    const FailureCase& c = GetParam();
    std::string text = BuildReport(ReportSpec{});
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    const std::string file = folder.write("bad.txt", text);
    EXPECT_EQ(parse(file), 1);
    // Each failure shows exactly one message, and its details name as much of the position as was
    // known when the parse stopped.
    expectMessage(recorder.messages, 7, c.message, ScanOrigin, detailOf(file, c.blastId, c.query, c.subject));
    // A failed parse still records the file name but drops every row and every statistics block.
    EXPECT_EQ(lastRecord().File.FileName, file);
    EXPECT_TRUE(lastRecord().Rows.empty());
    EXPECT_TRUE(lastRecord().Report.Statistics.empty());
}

// In the older layout the start number 1 is padded to 3 columns. The ShiftedSubject case adds one
// more space, so the subject's sequence starts one column later than the query's.
const std::string FirstSbjct = "Sbjct: 1  AAAA";

// ProgramUnknown and QueryLength stop before any hit, so their details carry no subject. NoQuery
// removes the whole query header, leaving only the subject in the details.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanFailures,
    ::testing::Values(FailureCase{"ProgramUnknown", "BLASTN 2.2.1", "FASTA 36.3.8", "Program unknown", 1, "",
                                  ""},
                      FailureCase{"NoScore", " Score = 95.6 bits (48), Expect = 3e-18", " Scored 95.6",
                                  "Parsing NO Score", 1, "query1 test", "gi|42|ref|NP_7.1| actin"},
                      FailureCase{"LongExpect", "Expect = 3e-18", "Expect = 3.0000000000001e-18",
                                  "Parsing Expect", 2, "query1 test", "gi|42|ref|NP_7.1| actin"},
                      FailureCase{"BadScore", "95.6 bits", "9x.6 bits", "Parsing Score", 2, "query1 test",
                                  "gi|42|ref|NP_7.1| actin"},
                      FailureCase{"Identities", "60/60 (100%)", "60/60 (all%)", "Parsing Identities", 2,
                                  "query1 test", "gi|42|ref|NP_7.1| actin"},
                      FailureCase{"SubjectLength", "Length = 60", "Length = sixty", "Parsing Subject length",
                                  1, "query1 test", "gi|42|ref|NP_7.1| actin"},
                      FailureCase{"QueryLength", "(60 letters)", "(many letters)", "Parsing Query length", 1,
                                  "query1 test", ""},
                      FailureCase{"ShiftedSubject", FirstSbjct, "Sbjct: 1   AAAA", "Parsing Sequence cutA2",
                                  2, "query1 test", "gi|42|ref|NP_7.1| actin"},
                      FailureCase{"NoSubjectLine", "Sbjct:", "Subj: ", "Parsing Sbjct", 2, "query1 test",
                                  "gi|42|ref|NP_7.1| actin"},
                      FailureCase{"NoQuery", "Query= query1 test\n         (60 letters)\n", "",
                                  "Parsing NO Query", 2, "", "gi|42|ref|NP_7.1| actin"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

} // namespace
} // namespace sq::testing
