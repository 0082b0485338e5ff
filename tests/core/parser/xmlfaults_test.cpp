// BLAST XML reports in multi-CSV mode and broken XML: the CSV files of an XML report equal those
// of its text report; malformed XML ends with a parse message that places the fault; a report
// cut off at its end is read up to its last complete HSP when allowed.

#include "parsertesting.h"

#include "core/parser/xmlreport.h"

namespace sq::testing {
namespace {

// The origin that every reader message is expected to carry.
constexpr std::string_view ReaderOrigin = XmlReaderOrigin;

std::string pairFile(const std::string& name)
{
    return std::string(SQ_TEST_DATA_DIR) + "/blastxml/" + name;
}

std::string pairText(const std::string& name)
{
    return readFile(pairFile(name));
}

class XmlReportFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    MessageRecorder recorder;
    ScratchFolder folder;
};

// Both files go through the same semicolon CSV mode. Each writes its CSV next to itself, named
// after the input path plus "-parsed-1.csv".
TEST_F(XmlReportFaults, CsvFilesEqualThoseOfTheTextReport)
{
    // megablast: no Method line and no masked letters, so the files are alike byte for byte.
    const std::string text = folder.write("search.txt", pairText("megablast.txt"));
    // Recognised by content, whatever the name.
    const std::string xml = folder.write("search.html", pairText("megablast.xml"));
    ParseOptions options;
    options.csvMode = CsvMode::Semicolon;
    ASSERT_EQ(parse(text, options), 0);
    ASSERT_EQ(parse(xml, options), 0);
    EXPECT_TRUE(recorder.messages.empty());
    const std::string expected = readFile(text + "-parsed-1.csv");
    // Guards against comparing two empty or near-empty files, which would pass trivially.
    ASSERT_GT(expected.size(), 1000u);
    const std::string actual = readFile(xml + "-parsed-1.csv");
    // std::mismatch finds the first differing byte, so a failure prints its offset and up to 80
    // characters from there.
    const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    EXPECT_EQ(actual, expected) << "first difference at " << (differ.first - actual.begin()) << ": "
                                << std::string(differ.first, std::min(differ.first + 80, actual.end()));
}

// A declaration that is not at the start (the BLASTP line case) is rejected, and so is a name that
// merely begins with "xml". A byte order mark and a comment before the root are accepted. The html
// document is rejected, while the "Other" root passes here; a wrong root is then reported by the
// reader, as in the WrongRootElement case.
TEST_F(XmlReportFaults, ContentDecidesWhatIsAnXmlReport)
{
    EXPECT_TRUE(LooksLikeXmlReport("<?xml version=\"1.0\"?>\n<!DOCTYPE BlastOutput>\n<BlastOutput>"));
    EXPECT_TRUE(LooksLikeXmlReport("\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><Other/>"));
    EXPECT_FALSE(LooksLikeXmlReport("<?xml version=\"1.0\"?>\n<html><body>BLASTP</body></html>"));
    EXPECT_FALSE(LooksLikeXmlReport("BLASTP 2.12.0+\n<?xml version=\"1.0\"?>"));
    EXPECT_FALSE(LooksLikeXmlReport("<?xmlfoo?><BlastOutput>"));
}

// One malformed report per case. text is the message text expected, and details is the start of
// the details, which the parser may follow with more.
struct Fault
{
    std::string name;
    std::string report;
    std::string text;
    std::string details; // the start of the details: the fault's place and kind
};

// Prints only the case name, so gtest output does not dump the whole report.
void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

class XmlFaultTest : public XmlReportFaults, public ::testing::WithParamInterface<Fault>
{
};

// Each fault must end the parse with exactly one code-7 message. No CSV file may be written and no
// rows may be kept.
TEST_P(XmlFaultTest, EndsWithAPlacedMessage)
{
    const Fault& fault = GetParam();
    ParseOptions options;
    options.csvMode = CsvMode::Comma;
    const std::string file = folder.write("broken.xml", fault.report);
    ASSERT_EQ(parse(file, options), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    const ErrorMessage& shown = recorder.messages[0];
    EXPECT_EQ(shown.code, 7);
    // Built with empty details so that only the message text is compared here.
    EXPECT_EQ(shown.text, BuildErrorMessage(7, fault.text, ReaderOrigin, "").text);
    // Formats the expected place the same way the message is built. Only that prefix of the shown
    // details is checked.
    const std::string place = BuildErrorMessage(7, fault.text, ReaderOrigin, fault.details).details;
    EXPECT_EQ(shown.details.substr(0, place.size()), place) << shown.details;
    EXPECT_FALSE(std::filesystem::exists(file + "-parsed-1.csv"));
    EXPECT_TRUE(parsedRows().empty());
}

// Replaces only the first occurrence. from must be present: a failed find gives npos, which
// std::string::replace rejects with out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string report()
{
    return pairText("blastp.xml");
}

// Each case edits one spot of blastp.xml. The line and column in details refer to the edited text.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlFaultTest,
    ::testing::Values(Fault{"BadEntity", replaced(report(), "<Hit_def>AT5G", "<Hit_def>&bogus;AT5G"),
                            "Malformed XML", "line 30, column 12: undefined entity (&bogus;)"},
                      Fault{"EntityDeclaration",
                            replaced(report(), "<!DOCTYPE BlastOutput PUBLIC",
                                     "<!DOCTYPE BlastOutput [<!ENTITY a \"aa\">]><!-- "),
                            "Malformed XML", "line 2, column 35: entity declaration (a)"},
                      Fault{"MismatchedTag", replaced(report(), "</Hit_len>", "</Hit_length>"),
                            "Malformed XML", "line 32, column 17: mismatched tag"},
                      Fault{"WrongRootElement", replaced(report(), "<BlastOutput>", "<BlastReport>"),
                            "No BLAST XML report",
                            "line 3, column 1: root element <BlastReport>, not <BlastOutput>"}),
    [](const ::testing::TestParamInfo<Fault>& param) { return param.param.name; });

// A text node of 100 MB in a name: the reader stops at its limit instead of holding it.
TEST_F(XmlReportFaults, HugeTextNodeEndsWithAMessage)
{
    // The head runs up to and including "<Hit_def>" (9 characters). The name that follows is 100
    // blocks of 1 << 20 = 1,048,576 letters. The expected message states the limit as 20000
    // characters.
    const std::string head = report().substr(0, report().find("<Hit_def>") + 9);
    const std::string file = folder.file("huge.xml");
    {
        std::ofstream out(file, std::ios::binary);
        out << head;
        const std::string block(1 << 20, 'A');
        for (int i = 0; i < 100; ++i)
            out << block;
        out << "</Hit_def></Hit></Iteration_hits></Iteration></BlastOutput_iterations></BlastOutput>\n";
    }
    ASSERT_EQ(parse(file), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].code, 7);
    EXPECT_EQ(recorder.messages[0].text, BuildErrorMessage(7, "XML element too long", ReaderOrigin, "").text);
    EXPECT_NE(recorder.messages[0].details.find("<Hit_def> holds more than 20000 characters"),
              std::string::npos);
}

// The markers wholly before offset `before`.
std::size_t countBefore(const std::string& text, std::string_view marker, std::size_t before)
{
    // Counts occurrences that end at or before `before`. Each new search starts one past the last
    // match, so overlapping matches also count. For example, with `before` set to the offset of
    // the third "</Hsp>", the result is 2.
    std::size_t n = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos && at + marker.size() <= before;
         at = text.find(marker, at + 1))
        ++n;
    return n;
}

// The offset `length` characters into the nth (from 0) occurrence of marker.
std::size_t into(const std::string& text, std::string_view marker, int nth, std::size_t length)
{
    // Callers pass markers that occur at least nth + 1 times. Otherwise at would become npos, and
    // adding length would wrap around.
    std::size_t at = text.find(marker);
    for (int i = 0; i < nth; ++i)
        at = text.find(marker, at + 1);
    return at + length;
}

// Calls ParseReport directly so the test can set cutOffReports, and answers 0 or 1 as parse does.
// The tally is copied only when the parse succeeded.
std::uint8_t parseCutOff(const std::string& file, CutOffReports mode, CsvMode csvMode = CsvMode::None,
                         ParseTally* tally = nullptr)
{
    ParseOptions options;
    options.csvMode = csvMode;
    options.cutOffReports = mode;
    const Expected<ParseTally> parsed = ParseReport(file, options, lastRecord());
    if (parsed && tally != nullptr)
        *tally = *parsed;
    return parsed ? 0 : 1;
}

// There is no fixture recorder; each test and each cut makes its own, so messages never mix
// between cuts.
class XmlCutOffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    ScratchFolder folder;
};

// A report that ends inside its document is cut off, as a text report can be: said so, and when
// allowed, read up to the last HSP whose element closed, with no statistics for the query the
// cut falls in.
TEST_F(XmlCutOffTest, KeepsTheHspsThatClosedBeforeTheCut)
{
    // The whole file, parsed once with Refuse under a quiet recorder, gives the reference rows and
    // statistics the cut files are compared against.
    const std::string text = report();
    std::vector<HspRow> whole;
    std::vector<QueryStatistics> wholeStatistics;
    {
        MessageRecorder quiet;
        ASSERT_EQ(parseCutOff(pairFile("blastp.xml"), CutOffReports::Refuse), 0);
        whole = parsedRows();
        wholeStatistics = lastRecord().Report.Statistics;
    }
    // into(text, "<Hsp_qseq>", 3, 30) cuts 30 characters into the fourth sequence tag. Each cut
    // falls inside an element, never after one has closed.
    const std::vector<std::pair<std::string, std::size_t>> cuts = {
        {"in the sequence of the fourth HSP", into(text, "<Hsp_qseq>", 3, 30)},
        {"in a tag of the second HSP of the second query", into(text, "<Hsp_midline>", 8, 7)},
        {"in the statistics of the first query", into(text, "<Statistics_kappa>", 0, 20)},
        {"in the statistics of the second query", into(text, "<Statistics_kappa>", 1, 20)},
        {"in the header of the third query", into(text, "<Iteration_query-def>", 2, 25)},
        {"in a multi-byte character", into(text, "</Hsp>", 8, 0)}};
    for (const auto& [where, at] : cuts) {
        SCOPED_TRACE(where);
        std::string cut = text.substr(0, at);
        // Cuts just before the ninth "</Hsp>" and adds a lone 0xC3, the lead byte of a two-byte
        // UTF-8 character that never completes.
        if (where == "in a multi-byte character")
            cut += "\xC3";
        const std::string file = folder.write("cut.xml", cut);
        MessageRecorder recorder;
        ASSERT_EQ(parseCutOff(file, CutOffReports::Parse), 0);
        expectMessage(recorder.messages, 7, "The Output file seems to be truncated", ReaderOrigin,
                      "File: " + file);
        const std::vector<HspRow> rows = parsedRows();
        // Exactly the HSPs whose "</Hsp>" lies wholly before the cut are kept. Each kept row must
        // equal the reference row at the same index.
        ASSERT_EQ(rows.size(), countBefore(text, "</Hsp>", at));
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rowFields(rows[i]), rowFields(whole[i])) << "row " << i;
        EXPECT_TRUE(lastRecord().File.CutOff);
        // Statistics are kept only for queries whose "</Iteration>" closed. The query the cut
        // falls in gets none, even after its HSPs.
        const std::size_t finished = countBefore(text, "</Iteration>", at);
        ASSERT_EQ(lastRecord().Report.Statistics.size(), finished);
        for (std::size_t i = 0; i < finished; ++i)
            EXPECT_EQ(lastRecord().Report.Statistics[i].queryName, wholeStatistics[i].queryName);
    }
}

// Refused, declined or with no HSP complete, a cut-off report keeps nothing; a fault in the
// middle of the document stays a fault whatever the caller allows.
TEST_F(XmlCutOffTest, KeepsNothingWhenNotAllowedOrNothingIsComplete)
{
    const std::string text = report();
    const std::string file = folder.write("cut.xml", text.substr(0, into(text, "<Hsp_qseq>", 3, 30)));
    // Refuse fails with one message. With Ask, the recorder given 2 also fails, after a second
    // message with code 40. Neither keeps rows or writes a CSV.
    for (const auto& [mode, answer] :
         {std::pair{CutOffReports::Refuse, 1}, std::pair{CutOffReports::Ask, 2}}) {
        MessageRecorder recorder(answer);
        EXPECT_EQ(parseCutOff(file, mode, CsvMode::Comma), 1);
        ASSERT_EQ(recorder.messages.size(), mode == CutOffReports::Ask ? 2u : 1u);
        // Built with an empty origin and details so that only the message text is compared.
        EXPECT_EQ(recorder.messages[0].text,
                  BuildErrorMessage(7, "The Output file seems to be truncated", "", "").text);
        if (mode == CutOffReports::Ask) {
            EXPECT_EQ(recorder.messages[1].code, 40);
        }
        EXPECT_TRUE(parsedRows().empty());
        EXPECT_FALSE(std::filesystem::exists(file + "-parsed-1.csv"));
    }
    {
        // The recorder given 1 lets the Ask case go through. The cut in the fourth sequence leaves
        // 3 closed HSPs of the first query, and the CSV file is written.
        MessageRecorder recorder(1);
        ParseTally tally;
        EXPECT_EQ(parseCutOff(file, CutOffReports::Ask, CsvMode::Comma, &tally), 0);
        EXPECT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(tally.rows, 3);
        EXPECT_EQ(tally.queries, 1);
        EXPECT_TRUE(tally.cutOff);
        EXPECT_TRUE(std::filesystem::exists(file + "-parsed-1.csv"));
    }
    // Cut inside the first HSP's sequence, no HSP is complete. So even Parse fails, though the
    // cut-off message is still shown.
    const std::string early = folder.write("early.xml", text.substr(0, into(text, "<Hsp_qseq>", 0, 30)));
    MessageRecorder recorder;
    EXPECT_EQ(parseCutOff(early, CutOffReports::Parse), 1);
    expectMessage(recorder.messages, 7, "The Output file seems to be truncated", ReaderOrigin,
                  "File: " + early);
    // The whole document is present, so a mismatched tag in the middle is a malformed report and
    // not a cut. Parse does not save it, and only the fault message is shown.
    const std::string broken = folder.write("broken.xml", replaced(text, "</Hit_len>", "</Hit_length>"));
    MessageRecorder faults;
    EXPECT_EQ(parseCutOff(broken, CutOffReports::Parse), 1);
    ASSERT_EQ(faults.messages.size(), 1u);
    EXPECT_EQ(faults.messages[0].text, BuildErrorMessage(7, "Malformed XML", ReaderOrigin, "").text);
}

} // namespace
} // namespace sq::testing
