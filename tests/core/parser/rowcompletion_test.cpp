// What happens to a row after its alignment: warning letters by program, the conditions
// filter, repeated query names and accession numbers.

#include "parsertesting.h"
#include "reportbuilder.h"

#include "core/parser/accessions.h"

namespace sq::testing {
namespace {

// Each test gets its own scratch folder and a recorder of shown messages. SetUp resets the global
// formats and column keywords, because some tests replace RegionalFormats.
class RowCompletion : public ::testing::Test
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

// One report's lengths, identity text and expect text, together with the warning letters its
// single row must get.
struct WarningCase
{
    std::string name;
    std::string program;
    long queryLength;
    long subjectLength;
    std::string identities;
    std::string expect;
    std::string letters;
};

class Warnings : public RowCompletion, public ::testing::WithParamInterface<WarningCase>
{
};

TEST_P(Warnings, LettersFollowTheProgramsLengthRule)
{
    const WarningCase& c = GetParam();
    ReportSpec spec;
    spec.program = c.program;
    spec.queries[0].length = c.queryLength;
    spec.queries[0].hits[0].length = c.subjectLength;
    HspSpec& h = spec.queries[0].hits[0].hsps[0];
    // A 120-column alignment fills two 60-column triplets, and query and subject lengths are
    // varied around 120.
    h.query = std::string(120, 'M');
    h.identities = c.identities;
    h.expect = c.expect;
    ASSERT_EQ(parse(folder.write("w.txt", BuildReport(spec))), 0);
    ASSERT_EQ(parsedRows().size(), 1u);
    EXPECT_EQ(parsedRows()[0].WarningLetters, c.letters);
}

// Read together, the cases show the length rule per program. For BLASTP, equal lengths give no L
// and a longer subject adds one. For TBLASTN, a subject of 360 (3 x 120) gives no L, while 359 or
// 250 do. For BLASTX, a query of 120 against a subject of 40 gives no L, while 41 does. A 100%
// identity with expect "0.0" gives no E or I, and a query of 200 longer than the 120-column
// alignment adds F.
INSTANTIATE_TEST_SUITE_P(
    Programs, Warnings,
    ::testing::Values(WarningCase{"BlastpWhole", "BLASTP", 120, 120, "119/120 (99%)", "2e-59", "EI"},
                      WarningCase{"BlastpLongerSubject", "BLASTP", 120, 150, "119/120 (99%)", "2e-59", "LEI"},
                      WarningCase{"BlastpPerfect", "BLASTP", 120, 120, "120/120 (100%)", "0.0", ""},
                      WarningCase{"BlastpFragment", "BLASTP", 200, 200, "120/120 (100%)", "0.0", "F"},
                      WarningCase{"TblastnShortSubject", "TBLASTN", 120, 250, "120/120 (100%)", "0.0", "L"},
                      WarningCase{"TblastnThreeTimes", "TBLASTN", 120, 360, "120/120 (100%)", "0.0", ""},
                      WarningCase{"PsitblastnShortSubject", "PSITBLASTN", 120, 359, "120/120 (100%)", "0.0",
                                  "L"},
                      WarningCase{"BlastxThreeTimes", "BLASTX", 120, 40, "120/120 (100%)", "0.0", ""},
                      WarningCase{"BlastxShortQuery", "BLASTX", 120, 41, "120/120 (100%)", "0.0", "L"},
                      WarningCase{"TblastxUnequal", "TBLASTX", 120, 121, "120/120 (100%)", "0.0", "L"},
                      WarningCase{"MegablastEqual", "MEGABLAST", 120, 120, "120/120 (100%)", "e-105", "E"}),
    [](const ::testing::TestParamInfo<WarningCase>& param) { return param.param.name; });

// Two HSPs in one hit: the default 60 columns and a 30-column part of the 60-letter query.
TEST_F(RowCompletion, ConditionsDropRowsWithOtherLetters)
{
    ReportSpec spec;
    HspSpec whole;
    HspSpec part;
    part.query = std::string(30, 'A');
    spec.queries[0].hits[0].hsps = {whole, part};
    const std::string file = folder.write("c.txt", BuildReport(spec));
    ParseOptions options;
    // With "LIE" only the whole row (letters "E") stays, so the part row carries a letter outside
    // that set.
    options.conditions = "LIE";
    ASSERT_EQ(parse(file, options), 0);
    ASSERT_EQ(parsedRows().size(), 1u);
    EXPECT_EQ(parsedRows()[0].WarningLetters, "E");
    // An empty condition string keeps no row at all, while "-" keeps every row.
    options.conditions = "";
    ASSERT_EQ(parse(file, options), 0);
    EXPECT_TRUE(parsedRows().empty());
    options.conditions = "-";
    ASSERT_EQ(parse(file, options), 0);
    EXPECT_EQ(parsedRows().size(), 2u);
    // The lower-case "lief" keeps both rows, so the letters match regardless of case, and F lets
    // the part row through.
    options.conditions = "lief";
    ASSERT_EQ(parse(file, options), 0);
    EXPECT_EQ(parsedRows().size(), 2u);
}

TEST_F(RowCompletion, RepeatedQueryNamesAreBlankedWhenAsked)
{
    ReportSpec spec;
    spec.queries[0].name = "gi|9|ref|XP_1.1| query";
    spec.queries[0].hits[0].hsps.resize(3);
    // The copy brings along the first query's hit with its three HSPs, giving 3 + 3 rows.
    spec.queries.push_back(spec.queries[0]);
    spec.queries[1].name = "second";
    ParseOptions options;
    options.showRepeatedQueries = false;
    ASSERT_EQ(parse(folder.write("r.txt", BuildReport(spec)), options), 0);
    const auto rows = parsedRows();
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<std::string> names = {"gi|9|ref|XP_1.1| query", "", "", "second", "", ""};
    // "second" has no bars and no leading accession word, so it gets no accession even on its
    // first row.
    const std::vector<std::string> accessions = {"gi|9|ref|XP_1.1", "", "", "", "", ""};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].QueryName, names[i]) << i;
        EXPECT_EQ(rows[i].QueryAccNum, accessions[i]) << i;
        EXPECT_EQ(rows[i].QueryNumber, i < 3 ? 1 : 2);
    }
    // The second pass reuses the written file. With extractAccessions off, both accession fields
    // stay empty even for names with bars.
    options.showRepeatedQueries = true;
    options.extractAccessions = false;
    ASSERT_EQ(parse(folder.file("r.txt"), options), 0);
    EXPECT_EQ(parsedRows()[2].QueryName, "gi|9|ref|XP_1.1| query");
    EXPECT_EQ(parsedRows()[0].QueryAccNum, "");
    EXPECT_EQ(parsedRows()[0].SubjectAccNum, "");
}

struct AccessionCase
{
    std::string_view name;
    std::string_view accessions;
};

class Accessions : public ::testing::TestWithParam<AccessionCase>
{
};

TEST_P(Accessions, WordsWithTwoBarsOrMoreAndBareAccessionVersions)
{
    EXPECT_EQ(ExtractAccessionNumbers(GetParam().name), GetParam().accessions);
}

// Words with two or more bars count, with the final bar cut once ("lcl|q|1||" gives "lcl|q|1|"),
// and several matches are joined with ", ". One bar ("sp|P7") is not enough. A bare accession with
// a version counts only as the first word, and only in the letters_digits.digits form: no version,
// a leading digit, a trailing letter, a hyphen or "v.1" each give nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, Accessions,
    ::testing::Values(AccessionCase{"gi|42|ref|NP_7.1| actin", "gi|42|ref|NP_7.1"},
                      AccessionCase{"ref|NP_7.1|", "ref|NP_7.1"}, AccessionCase{"sp|P7 myosin", ""},
                      AccessionCase{"no bars here", ""}, AccessionCase{"", ""},
                      AccessionCase{"x gb|A1|B2 and emb|C3|D4| and sp|E5", "gb|A1|B2, emb|C3|D4"},
                      AccessionCase{"lcl|q|1||", "lcl|q|1|"},
                      AccessionCase{"XP_172447.1 PREDICTED: actin", "XP_172447.1"},
                      AccessionCase{"NP_118003.1", "NP_118003.1"},
                      AccessionCase{"AAB08901.1 x gb|A1|B2", "AAB08901.1, gb|A1|B2"},
                      AccessionCase{"actin XP_172447.1", ""}, AccessionCase{"Query_1 unnamed", ""},
                      AccessionCase{"XP_172447 no version", ""}, AccessionCase{"1ABC.2 digit first", ""},
                      AccessionCase{"XP_1.1a", ""}, AccessionCase{"XP-1.1", ""}, AccessionCase{"v.1", ""}));

} // namespace
} // namespace sq::testing
