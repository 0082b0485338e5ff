// Query coverage columns against BLAST+'s own qcovhsp and qcovs of the same searches
// (tests/data/coverage: blastn on both strands, blastx and tblastx, several overlapping HSPs
// per subject; each .tsv is the -outfmt "6 qseqid sseqid qstart qend sstart send bitscore
// evalue qcovs qcovhsp" output of the search its .txt report comes from).

#include "core/grid/gridtable.h"
#include "core/grid/parsedgridbuilder.h"
#include "core/grid/querycoverage.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace sq {
namespace {

TEST(QueryCoverage, UnionOfOverlappingSpansAndRounding)
{
    EXPECT_EQ(CoveredLength({{1, 399}, {300, 706}, {750, 900}}), 857);
    EXPECT_EQ(CoveredLength({{300, 706}, {1, 399}, {1, 10}, {706, 706}}), 706);
    EXPECT_EQ(CoveredLength({}), 0);
    EXPECT_EQ(CoveragePercent(857, 900), 95);
    EXPECT_EQ(CoveragePercent(1, 200), 1); // 0.5 % rounds up
    EXPECT_EQ(CoveragePercent(151, 900), 17);
    EXPECT_EQ(CoveragePercent(5, 0), std::nullopt);
    // Half up below 99 %, truncated from 99 % on: 100 only for the whole query.
    const std::tuple<long long, long long, int> rounding[] = {
        {984, 1000, 98},   // 98.4
        {985, 1000, 99},   // 98.5
        {990, 1000, 99},   // 99.0
        {956, 960, 99},    // 99.58
        {999, 1000, 99},   // 99.9
        {1000, 1000, 100}, // 100
    };
    for (const auto& [covered, length, percent] : rounding)
        EXPECT_EQ(CoveragePercent(covered, length), percent) << covered << " of " << length;
    EXPECT_EQ(ReadQuerySpan("890-501 (390)")->from, 501);
    EXPECT_FALSE(ReadQuerySpan("none"));
}

struct Expected
{
    int qcovs = 0;
    int qcovhsp = 0;
};

// BLAST+'s figures by query, subject and query span (HSPs in other frames may share a span:
// they share the figures too), and the number of HSPs.
using Key = std::tuple<std::string, std::string, long long, long long>;

std::map<Key, Expected> readTabular(const std::string& path, std::size_t& hsps)
{
    std::map<Key, Expected> lines;
    hsps = 0;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string query, subject, bits, expect;
        long long qstart = 0, qend = 0, sstart = 0, send = 0;
        Expected e;
        fields >> query >> subject >> qstart >> qend >> sstart >> send >> bits >> expect >> e.qcovs >>
            e.qcovhsp;
        lines[{query, subject, std::min(qstart, qend), std::max(qstart, qend)}] = e;
        ++hsps;
    }
    return lines;
}

std::string firstWord(std::string_view text)
{
    return std::string(text.substr(0, text.find(' ')));
}

class CoverageAgainstBlast : public ::testing::TestWithParam<const char*>
{
};

TEST_P(CoverageAgainstBlast, ColumnsAgreeWithQcovsAndQcovhsp)
{
    const std::string base = std::string(SQ_TEST_DATA_DIR) + "/coverage/" + GetParam();
    const bool translatedQuery = std::string_view(GetParam()).find("blastx") != std::string_view::npos;
    SetColumnKeywords();
    ParsedGridBuilder builder(1, 0, true);
    ParseRecord record;
    ASSERT_TRUE(ParseReport(base + ".txt", ParseOptions{}, record, {}, nullptr, &builder));
    const std::unique_ptr<GridTable> table = builder.finish();
    std::size_t hsps = 0;
    const std::map<Key, Expected> blast = readTabular(base + ".tsv", hsps);
    ASSERT_EQ(table->rowCount(), hsps);
    const int query = table->findColumn("Query");
    const int subject = table->findColumn("Subject");
    const int position = table->findColumn("Position Query");
    const int hsp = table->findColumn(ParsedGridBuilder::CoverageHspCaption);
    const int whole = table->findColumn(ParsedGridBuilder::CoverageSubjectCaption);
    ASSERT_EQ(whole, table->columnCount() - 1);
    ASSERT_EQ(hsp, whole - 1);
    for (RowId row = 0; row < table->rowCount(); ++row) {
        const QuerySpan span = ReadQuerySpan(table->cellText(row, position)).value();
        const Key key{firstWord(table->cellText(row, query)), firstWord(table->cellText(row, subject)),
                      span.from, span.to};
        SCOPED_TRACE(std::get<0>(key) + " " + std::get<1>(key) + " " + std::to_string(span.from));
        const auto at = blast.find(key);
        ASSERT_NE(at, blast.end());
        EXPECT_EQ(table->cellText(row, whole), std::to_string(at->second.qcovs));
        const long long length = span.to - span.from + 1;
        // BLAST+ gives a translated query's HSP coverage as its length in residues over the
        // query's length in bases; the column gives the span in bases over the length in bases.
        EXPECT_EQ(at->second.qcovhsp,
                  CoveragePercent(
                      translatedQuery ? length / 3 : length,
                      std::stoll(std::string(table->cellText(row, table->findColumn("Length Query"))))));
        if (!translatedQuery) {
            EXPECT_EQ(table->cellText(row, hsp), std::to_string(at->second.qcovhsp));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, CoverageAgainstBlast,
                         ::testing::Values("blastn_coverage", "blastx_coverage", "tblastx_coverage"));

TEST(QueryCoverage, BuilderWithoutTheOptionKeepsItsColumns)
{
    SetColumnKeywords();
    ParsedGridBuilder plain(1, 0);
    const std::string report = std::string(SQ_TEST_DATA_DIR) + "/coverage/blastn_coverage.txt";
    ParseRecord record;
    ASSERT_TRUE(ParseReport(report, ParseOptions{}, record, {}, nullptr, &plain));
    const std::unique_ptr<GridTable> table = plain.finish();
    EXPECT_EQ(table->findColumn(ParsedGridBuilder::CoverageHspCaption), -1);
    EXPECT_EQ(table->findColumn(ParsedGridBuilder::CoverageSubjectCaption), -1);
}

} // namespace
} // namespace sq
