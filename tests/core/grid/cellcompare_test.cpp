/*
 * Tests how CompareCellTexts orders two cell texts, how ReadCellValue sorts a text into blank,
 * number, date or text, and how FormatRowNumber adds or strips parentheses. Every comparison runs
 * in both argument orders. Comparisons use the fixture's program settings: a decimal point, no
 * thousand separator, and day/month/year dates with '/'.
 */
#include "core/grid/cellcompare.h"
#include "core/grid/gridfixture.h"
#include "core/grid/rownumber.h"

#include <gtest/gtest.h>

#include <string>

namespace sq {
namespace {

struct CompareCase
{
    std::string a;
    std::string b;
    int expected;
};

// Gives each parameter a readable test name through plainName.
void PrintTo(const CompareCase& c, std::ostream* out)
{
    *out << test::plainName({c.a, c.b});
}

class CompareCellTextsCase : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(CompareCellTextsCase, OrdersLikeTheGrid)
{
    const CompareCase& c = GetParam();
    const FormatSettings format = test::testFormats().program;
    EXPECT_EQ(CompareCellTexts(c.a, c.b, format), c.expected) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, and cases expecting 0 must also be 0 when
    // reversed.
    EXPECT_EQ(CompareCellTexts(c.b, c.a, format), -c.expected) << c.b << " vs " << c.a;
}

const std::string Long100 = std::string(100, 'x');

// When either side is text, both are compared as texts. For "10a" against "9", '1' comes before
// '9', giving -1. The thousand separator is '\0' in the program format, so "1,5" never reads as a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareCellTextsCase,
    ::testing::Values(CompareCase{"9", "10", -1},                  // numbers, not texts
                      CompareCase{"1", "1.0", 0},                  // equal as numbers
                      CompareCase{"2e-10", "1e-5", -1},            // exponents
                      CompareCase{"-3", "2", -1},                  // signs
                      CompareCase{"10a", "9", -1},                 // one is text: compared as texts
                      CompareCase{"1,5", "1.4", -1},               // "1,5" is no number here: text order
                      CompareCase{"02/01/2008", "01/02/2008", -1}, // dates, day first
                      CompareCase{"31/12/2007", "01/01/2008", -1},
                      CompareCase{"01/02/2008 10:00", "02/01/2008 09:00", -1}, // too long: text
                      CompareCase{"abc", "ABC", 0},                            // letters upper-cased
                      CompareCase{"abc", "abd", -1},
                      CompareCase{Long100 + "a", Long100 + "b", 0},    // only 100 characters count
                      CompareCase{"12345678901234567890123", "2", -1}, // 23 characters: text
                      CompareCase{"", "a", -1}));

TEST(ReadCellValue, KindsFollowLengthLimits)
{
    const FormatSettings format = test::testFormats().program;
    EXPECT_EQ(ReadCellValue("", format).kind, CellKind::Blank);
    EXPECT_EQ(ReadCellValue("3e-05", format).kind, CellKind::Number);
    EXPECT_EQ(ReadCellValue("1/2/08", format).kind, CellKind::Date);
    EXPECT_EQ(ReadCellValue("1/2/8", format).kind, CellKind::Text); // 5 characters: no date
    // A day that is not in its month gives text, not a date.
    EXPECT_EQ(ReadCellValue("31/02/2008", format).kind, CellKind::Text);
    EXPECT_EQ(ReadCellValue("Plus / Minus", format).kind, CellKind::Text);
}

// Parentheses mark a checked row. Unchecking removes every parenthesis, even inside the text
// ("1(2)3" gives "123"). Checking wraps the bare number once, so "(7)" is not wrapped again.
TEST(FormatRowNumber, ParenthesesFollowTheCheckMark)
{
    EXPECT_EQ(FormatRowNumber("7", true), "(7)");
    EXPECT_EQ(FormatRowNumber("(7)", false), "7");
    EXPECT_EQ(FormatRowNumber("(7)", true), "(7)");
    EXPECT_EQ(FormatRowNumber("1(2)3", false), "123");
    EXPECT_EQ(FormatRowNumber("", true), "()");
}

} // namespace
} // namespace sq
