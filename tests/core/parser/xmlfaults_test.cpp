// BLAST XML reports in multi-CSV mode and broken XML: the CSV files of an XML report equal those
// of its text report; malformed XML ends with a parse message that places the fault.

#include "parsertesting.h"

#include "core/parser/xmlreport.h"

namespace sq::testing {
namespace {

constexpr std::string_view ReaderOrigin = "Blast_Parsing.Read_Xml (BlastAlgorithms)";

std::string pairText(const std::string& name)
{
    return readFile(std::string(SQ_TEST_DATA_DIR) + "/blastxml/" + name);
}

class XmlReportFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Formato0 = MakeFormats(FormatSettings{});
        SetColumnKeywords();
    }

    MessageRecorder recorder;
    ScratchFolder folder;
};

TEST_F(XmlReportFaults, CsvFilesEqualThoseOfTheTextReport)
{
    // megablast: no Method line and no masked letters, so the files are alike byte for byte.
    const std::string text = folder.write("search.txt", pairText("megablast.txt"));
    // Recognised by content, whatever the name.
    const std::string xml = folder.write("search.html", pairText("megablast.xml"));
    ParseOptions options;
    options.multiCsvMode = 2;
    ASSERT_EQ(parse(text, options), 0);
    ASSERT_EQ(parse(xml, options), 0);
    EXPECT_TRUE(recorder.messages.empty());
    const std::string expected = readFile(text + "-parsed-1.csv");
    ASSERT_GT(expected.size(), 1000u);
    const std::string actual = readFile(xml + "-parsed-1.csv");
    const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    EXPECT_EQ(actual, expected) << "first difference at " << (differ.first - actual.begin()) << ": "
                                << std::string(differ.first, std::min(differ.first + 80, actual.end()));
}

TEST_F(XmlReportFaults, ContentDecidesWhatIsAnXmlReport)
{
    EXPECT_TRUE(LooksLikeXmlReport("<?xml version=\"1.0\"?>\n<!DOCTYPE BlastOutput>\n<BlastOutput>"));
    EXPECT_TRUE(LooksLikeXmlReport("\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><Other/>"));
    EXPECT_FALSE(LooksLikeXmlReport("<?xml version=\"1.0\"?>\n<html><body>BLASTP</body></html>"));
    EXPECT_FALSE(LooksLikeXmlReport("BLASTP 2.12.0+\n<?xml version=\"1.0\"?>"));
    EXPECT_FALSE(LooksLikeXmlReport("<?xmlfoo?><BlastOutput>"));
}

struct Fault
{
    std::string name;
    std::string report;
    std::string text;
    std::string details; // the start of the details: the fault's place and kind
};

void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

class XmlFaultTest : public XmlReportFaults, public ::testing::WithParamInterface<Fault>
{
};

TEST_P(XmlFaultTest, EndsWithAPlacedMessage)
{
    const Fault& fault = GetParam();
    ParseOptions options;
    options.multiCsvMode = 1;
    const std::string file = folder.write("broken.xml", fault.report);
    ASSERT_EQ(parse(file, options), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    const ErrorMessage& shown = recorder.messages[0];
    EXPECT_EQ(shown.code, 7);
    EXPECT_EQ(shown.text, BuildErrorMessage(7, fault.text, ReaderOrigin, "").text);
    const std::string place = BuildErrorMessage(7, fault.text, ReaderOrigin, fault.details).details;
    EXPECT_EQ(shown.details.substr(0, place.size()), place) << shown.details;
    EXPECT_FALSE(std::filesystem::exists(file + "-parsed-1.csv"));
    EXPECT_TRUE(parsedRows().empty());
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string report()
{
    return pairText("blastp.xml");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlFaultTest,
    ::testing::Values(
        // Cut inside the Hsp_qseq text of an HSP: the end of the file is the fault.
        Fault{"CutInAnElement", report().substr(0, report().find("<Hsp_qseq>", 4000) + 20), "Malformed XML",
              "line 77, column 27: no element found"},
        Fault{"BadEntity", replaced(report(), "<Hit_def>AT5G", "<Hit_def>&bogus;AT5G"), "Malformed XML",
              "line 30, column 12: undefined entity (&bogus;)"},
        Fault{"EntityDeclaration",
              replaced(report(), "<!DOCTYPE BlastOutput PUBLIC",
                       "<!DOCTYPE BlastOutput [<!ENTITY a \"aa\">]><!-- "),
              "Malformed XML", "line 2, column 35: entity declaration (a)"},
        Fault{"MismatchedTag", replaced(report(), "</Hit_len>", "</Hit_length>"), "Malformed XML",
              "line 32, column 17: mismatched tag"},
        Fault{"WrongRootElement", replaced(report(), "<BlastOutput>", "<BlastReport>"), "No BLAST XML report",
              "line 3, column 1: root element <BlastReport>, not <BlastOutput>"}),
    [](const ::testing::TestParamInfo<Fault>& param) { return param.param.name; });

// A text node of 100 MB in a name: the reader stops at its limit instead of holding it.
TEST_F(XmlReportFaults, HugeTextNodeEndsWithAMessage)
{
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

} // namespace
} // namespace sq::testing
