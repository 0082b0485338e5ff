/*
 * Checks the column keyword table and the helpers that turn a parsed HSP row into column values.
 * SetColumnKeywords fills the global ColumnKeywords, which both the table test and MakeColumnList
 * read, so each of those tests calls it first. ColumnValue, RowFieldOfShownCaption and TextBetween
 * are checked on their own. The protein row from proteinRow feeds the derived-value checks and,
 * with its protein-only fields cleared, the column list check.
 */
#include "core/parser/columnkeywords.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// A protein HSP row with positives and a method set but frame and strand left empty, so the
// columns that depend on a value can be told apart.
HspRow proteinRow()
{
    HspRow row;
    row.QueryName = "gi|42|ref|NP_7.1| actin";
    row.SubjectName = "sp|P7 myosin";
    row.QueryAccNum = "gi|42|ref|NP_7.1";
    row.ScoreText = "52.4 bits (125)";
    row.ExpectText = "3e-05";
    row.IdentitiesText = "52/60 (86%)";
    row.PositivesText = "55/60 (91%)";
    row.GapsText = "2/60 (3%)";
    row.MethodText = "Compositional matrix adjust.";
    row.IterationNumber = 2;
    row.BlastId = 17;
    return row;
}

TEST(ColumnKeywords, StandardSlotsKindsAndMarkers)
{
    SetColumnKeywords();
    const ColumnKeywordTable& k = ColumnKeywords;
    EXPECT_EQ(k.developer, "Developer");
    EXPECT_EQ(k.captions.columns[0], "Query");
    EXPECT_EQ(k.captions.columns[22], "Query Aligned Sequence");
    EXPECT_EQ(k.captions.columns[26], "Blast_ID");
    // Blast_ID sits in slot 26; the slot after it holds no caption.
    EXPECT_TRUE(k.captions.columns[27].empty());
    EXPECT_EQ(k.captions.ColumnKind[3], ColumnPresence::Accession);
    EXPECT_EQ(k.captions.ColumnKind[15], ColumnPresence::WhenFirstRowHasValue);
    EXPECT_EQ(k.captions.ColumnKind[16], ColumnPresence::Always);
    EXPECT_EQ(k.captions.statisticsNumber, "Stat_ID");
    EXPECT_EQ(k.statistics.databaseMarkers[3], "Number of sequences in database:");
    EXPECT_TRUE(k.statistics.databaseMarkers[4].empty());
    EXPECT_EQ(k.statistics.matrixMarker, "\nMatrix:");
    EXPECT_EQ(k.statistics.memoryThreshold, 20);
}

TEST(ColumnValue, DerivedColumnsTakeTheirPart)
{
    const HspRow row = proteinRow();
    // "Score" is the number inside the parentheses of the score text, "125" from "52.4 bits
    // (125)"; the percent columns likewise take the figure before "%", "86" from "52/60 (86%)".
    EXPECT_EQ(ColumnValue(row, "Score"), "125");
    EXPECT_EQ(ColumnValue(row, "Score text"), "52.4 bits (125)");
    EXPECT_EQ(ColumnValue(row, "Identities %"), "86");
    EXPECT_EQ(ColumnValue(row, "Positives %"), "91");
    EXPECT_EQ(ColumnValue(row, "Gaps %"), "3");
    // An empty field on the row gives an empty value, as does a caption that names no column.
    EXPECT_EQ(ColumnValue(row, "Frame"), "");
    EXPECT_EQ(ColumnValue(row, "Iteration"), "2");
    EXPECT_EQ(ColumnValue(row, "Blast_ID"), "17");
    EXPECT_EQ(ColumnValue(row, "Query AccNum"), "gi|42|ref|NP_7.1");
    EXPECT_EQ(ColumnValue(row, "no such caption"), "");
}

TEST(RowFieldOfShownCaption, CaptionsAsTheGridsShowThem)
{
    // The grid's caption "Query Accnum" differs in case from the stored "Query AccNum" yet maps to
    // the same field; a caption without a row field gives RowField::None.
    EXPECT_EQ(RowFieldOfShownCaption("Query Accnum"), RowField::QueryAccNum);
    EXPECT_EQ(RowFieldOfShownCaption("Consensus Aligned Sequence"), RowField::ConsensusSequence);
    EXPECT_EQ(RowFieldOfShownCaption("Query Coverage HSP %"), RowField::None);
    EXPECT_TRUE(IsFreeTextField(RowField::SubjectAccNum));
    EXPECT_FALSE(IsFreeTextField(RowField::Frame));
}

TEST(TextBetween, FirstOpenThenNextClose)
{
    // Only the first "(" counts, and the text runs to the next ")" after it; a missing open or
    // close mark gives an empty string.
    EXPECT_EQ(TextBetween("a(b)c(d)", '(', ')'), "b");
    EXPECT_EQ(TextBetween("", '(', ')'), "");
    EXPECT_EQ(TextBetween("no open)", '(', ')'), "");
    EXPECT_EQ(TextBetween("(no close", '(', ')'), "");
}

TEST(MakeColumnList, DropsAccessionsAndColumnsTheFirstRowLacks)
{
    SetColumnKeywords();
    // With first argument 0 both AccNum columns drop out; the cleared positives and method, and
    // the frame proteinRow never set, drop theirs because the first row has no value, while the
    // strand now shows: 21 columns remain.
    HspRow nucleotide = proteinRow();
    nucleotide.PositivesText.clear();
    nucleotide.MethodText.clear();
    nucleotide.StrandText = "Plus / Minus";
    const std::vector<std::string> list = MakeColumnList(0, &nucleotide);
    const std::vector<std::string> expected = {"Query",
                                               "Subject",
                                               "Score",
                                               "Score text",
                                               "Expect",
                                               "Identities %",
                                               "Identities text",
                                               "Gaps %",
                                               "Gaps text",
                                               "Strand",
                                               "Iteration",
                                               "Length Query",
                                               "Length Subject",
                                               "Position Query",
                                               "Position Subject",
                                               "Alignment",
                                               "Query Aligned Sequence",
                                               "Consensus Aligned Sequence",
                                               "Subject Aligned Sequence",
                                               "Warnings",
                                               "Blast_ID"};
    EXPECT_EQ(list, expected);
    // With first argument 1 and no row, all 27 captions from slot 0 to slot 26 are listed, with
    // Query AccNum second.
    EXPECT_EQ(MakeColumnList(1, nullptr).size(), 27u);
    EXPECT_EQ(MakeColumnList(1, nullptr)[1], "Query AccNum");
}

} // namespace
} // namespace sq
