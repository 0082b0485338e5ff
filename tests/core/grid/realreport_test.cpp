// The grid table over rows of real reports, parsed by the parser: every number of the Expect
// and Score columns must sort as a number, whatever spelling the report used, and grouping by
// Query must give one group per query.

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/grid/gridfixture.h"
#include "core/grid/gridtable.h"
#include "core/grid/parsedgridbuilder.h"
#include "core/grid/sortandgroup.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace sq {
namespace {

struct ReportCase
{
    std::string_view file; // below the shared corpus folder
    std::uint8_t regionalConversion;
};

void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << test::plainName({c.file, c.regionalConversion == 1 ? "converted" : "asReported"});
}

// Parses the case's corpus report (every row kept) before each test; skips when the shared
// corpus is absent.
class RealReport : public ::testing::TestWithParam<ReportCase>
{
protected:
    void SetUp() override
    {
        const std::filesystem::path file = std::filesystem::path(SQ_SHARED_CORPUS_DIR) / GetParam().file;
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << "shared corpus report not found: " << file;
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
        ParseOptions options;
        options.conditions = "LIEF";
        options.regionalConversion = GetParam().regionalConversion == 1;
        ASSERT_TRUE(ParseReport(file.string(), options, m_record));
    }
    ParseRecord& parsed() { return m_record; }

private:
    ParseRecord m_record;
};

// Builds a table the way the results loader does: the shown columns of the parse, one row per
// kept row, numbers rewritten into the program format when the parse converted them.
GridTable loadTable(const ParseRecord& record, std::uint8_t regionalConversion)
{
    const HspRow* first = record.Rows.size() > 1 ? &record.Rows[1] : nullptr;
    const std::vector<std::string> captions = MakeColumnList(record.File.Options.extractAccessions, first);
    GridFormats formats;
    formats.program = RegionalFormats.ProgramFormat;
    formats.swapped = RegionalFormats.SwappedFormat;
    formats.locale = RegionalFormats.LocaleFormat;
    formats.reportSpelling = regionalConversion == 0;
    GridTable table(captions, formats);
    std::vector<std::string> cells(captions.size());
    for (std::size_t i = 1; i < record.Rows.size(); ++i) {
        if (record.Rows[i].InUse != 1)
            continue;
        for (std::size_t c = 0; c < captions.size(); ++c) {
            cells[c] = ColumnValue(record.Rows[i], captions[c]);
            if (regionalConversion == 1 && captions[c] != "Warnings" && captions[c] != "Blast_ID")
                cells[c] = NormalizeNumberOrDate(NormalizeMode::DateOrNumber, cells[c], formats.program,
                                                 formats.swapped);
        }
        table.appendRow(std::span<const std::string>(cells));
    }
    return table;
}

// The numbers of a column in display order; every non-blank cell must be one.
std::vector<double> numbersOf(const GridTable& table, int column, std::uint8_t regionalConversion)
{
    std::vector<double> numbers;
    for (RowId row : table.shownRows()) {
        const std::string_view text = table.cellText(row, column);
        if (text.empty())
            continue;
        const auto number = TryRegionalStrToFloat(regionalConversion, text, RegionalFormats.ProgramFormat,
                                                  RegionalFormats.SwappedFormat);
        EXPECT_TRUE(number.has_value()) << "not a number: " << text;
        numbers.push_back(number.value_or(0));
    }
    return numbers;
}

TEST_P(RealReport, NumbersSortAsNumbersAndQueriesGroup)
{
    const ReportCase& c = GetParam();
    ParseRecord& record = parsed();
    GridTable table = loadTable(record, c.regionalConversion);
    ASSERT_GT(table.rowCount(), 1U);

    table.addSortKey(table.findColumn("Expect"), true);
    table.sort();
    const std::vector<double> expects = numbersOf(table, table.findColumn("Expect"), c.regionalConversion);
    EXPECT_TRUE(std::is_sorted(expects.begin(), expects.end()));
    table.clearSortKeys();
    table.addSortKey(table.findColumn("Score"), false);
    table.sort();
    const std::vector<double> scores = numbersOf(table, table.findColumn("Score"), c.regionalConversion);
    EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));

    std::set<std::string> queries;
    for (RowId row : table.shownRows()) {
        std::string name(table.cellText(row, table.findColumn("Query")));
        for (char& ch : name)
            ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
        queries.insert(name);
    }
    EXPECT_EQ(SortAndGroup(table, "Query", 11, ExtraSortKeys::ExpectThenScore), queries.size());
    ReleaseParseRecord(record);
}

// The table the parse window builds keeps the aligned sequences in the alignment text where
// they read back equal: every cell must still read exactly as the plainly stored table's, and
// the table must be smaller for it.
TEST_P(RealReport, DerivedSequencesReadAsTheStoredOnes)
{
    const ReportCase& c = GetParam();
    ParseRecord& record = parsed();
    const GridTable plain = loadTable(record, c.regionalConversion);
    ParsedGridBuilder builder(record.File.Options.extractAccessions, c.regionalConversion);
    for (std::size_t i = 1; i < record.Rows.size(); ++i)
        builder.add(record.Rows[i]);
    const std::unique_ptr<GridTable> built = builder.finish();
    ASSERT_EQ(built->rowCount(), plain.rowCount());
    ASSERT_EQ(built->columnCount(), plain.columnCount());
    if (plain.findColumn("Query Aligned Sequence") > 0) {
        EXPECT_LT(built->memoryBytes(), plain.memoryBytes());
    }
    for (int column = 1; column < plain.columnCount(); ++column)
        for (RowId row = 0; row < plain.rowCount(); ++row)
            ASSERT_EQ(built->cellText(row, column), plain.cellText(row, column))
                << plain.caption(column) << " row " << row;
    EXPECT_EQ(built->longestText(plain.findColumn("Query Aligned Sequence")),
              plain.longestText(plain.findColumn("Query Aligned Sequence")));
    ReleaseParseRecord(record);
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealReport,
                         ::testing::Values(ReportCase{"blastplus/blastp_multiquery.txt", 0},
                                           ReportCase{"blastplus/blastn_multiquery.txt", 1},
                                           ReportCase{"blastplus/tblastn_multiquery_crlf.txt", 0},
                                           ReportCase{"blastplus/megablast_multiquery.txt", 0},
                                           ReportCase{"legacy/psiblastreport.out", 0},
                                           ReportCase{"blastplus/blastx_multiquery.txt", 1},
                                           ReportCase{"legacy/multiresult_blastn+.bls", 0},
                                           ReportCase{"legacy/a_thaliana.blastn", 1},
                                           ReportCase{"legacy/catalase-webblast.BLASTP", 0}));

} // namespace
} // namespace sq
