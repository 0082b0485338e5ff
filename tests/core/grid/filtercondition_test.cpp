/*
 * Tests FilterCondition, built from a condition text and the point-decimal, day-first settings,
 * against single cells. The cases cover wildcard patterns, comparisons with numbers, dates and
 * texts, and joins of several conditions. The static prepare step and MatchWildcards are also
 * tested on their own.
 */
#include "core/grid/filtercondition.h"
#include "core/grid/gridfixture.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

struct FilterCase
{
    std::string_view condition;
    std::string_view cell;
    bool matches;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << test::plainName({c.condition, c.cell, c.matches ? "yes" : "no"});
}

class FilterConditionCase : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(FilterConditionCase, MatchesCell)
{
    const FilterCase& c = GetParam();
    // pointDayFirst has ',' as thousand separator, unlike the program format of the other tests.
    // This is why ">=1,000" compares as a number here.
    const FilterCondition condition(c.condition, test::pointDayFirst());
    EXPECT_EQ(condition.matches(c.cell), c.matches)
        << "condition '" << c.condition << "' cell '" << c.cell << "'";
}

// Patterns ignore case. '?' takes exactly one character and '*' any run, even an empty one. A '!'
// anywhere negates the whole pattern. Surrounding blanks and double quotes are dropped, and a
// backslash makes '*' literal.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FilterConditionCase,
    ::testing::Values(FilterCase{"ab?d", "ABCD", true}, FilterCase{"ab?d", "abxd", true},
                      FilterCase{"ab?d", "abd", false}, FilterCase{"abc", "ABC", true},
                      FilterCase{"abc", "abcd", false}, FilterCase{"*abc*", "xxABCxx", true},
                      FilterCase{"*abc*", "xxABxx", false}, FilterCase{"!A*", "Alpha", false},
                      FilterCase{"!A*", "beta", true}, FilterCase{"A!*", "beta", true}, // "!" anywhere
                      FilterCase{"", "", true}, FilterCase{"", "x", false},             // empty: empty only
                      FilterCase{"  abc  ", "abc", true}, FilterCase{"\"abc\"", "abc", true},
                      FilterCase{"a\\*c", "a*c", true}, FilterCase{"a\\*c", "abc", false},
                      FilterCase{"*", "", true}, FilterCase{"a*b*c", "aXbYbc", true}));

// A leading '=' is dropped, so "=<30" is the strict "<30" and 30 fails it. Exponents compare as
// numbers: 2e-10 is below 1e-5. Texts compare ignoring case, so "C" is greater than "b". A lone
// ">" with no operand matches the cell ">" itself.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, FilterConditionCase,
    ::testing::Values(FilterCase{">20 & <30", "25", true}, FilterCase{">20 & <30", "20", false},
                      FilterCase{">20 & <30", "30", false}, FilterCase{">20 & <30", "100", false}, // numeric
                      FilterCase{"=<30", "29.9", true}, FilterCase{"=<30", "30", false}, // "=" dropped
                      FilterCase{"<=30", "30", true}, FilterCase{"<= 30", "30", true},
                      FilterCase{">=1,000", "1,000", true}, FilterCase{">1,000", "999", false}, // thousands
                      FilterCase{">1e-5", "2e-10", false}, FilterCase{"<1e-5", "2e-10", true},
                      FilterCase{">01/02/2008", "15/03/2008", true}, // dates
                      FilterCase{">01/02/2008", "15/01/2008", false}, FilterCase{">b", "C", true},
                      FilterCase{">b", "a", false},                                   // texts
                      FilterCase{"> \"b\"", "c", true}, FilterCase{">", ">", true})); // no operand

// ';', '^' and '|' join alternatives, and '&' needs both sides. Tracing "a;b&*x" on "b": (a or b)
// is true, then "*x" fails because "b" does not end in x, so the result is false. Tracing "b&*x;a"
// on "a": (b and *x) is false, then "or a" is true.
INSTANTIATE_TEST_SUITE_P(Joins, FilterConditionCase,
                         ::testing::Values(FilterCase{"10;20", "10", true}, FilterCase{"10;20", "20", true},
                                           FilterCase{"10;20", "15", false}, FilterCase{"10^20", "20", true},
                                           FilterCase{"10|20", "20", true}, FilterCase{"1*&*9", "129", true},
                                           FilterCase{"1*&*9", "128", false},
                                           FilterCase{"1*&*9", "29", false},
                                           // No precedence: (a OR b) AND c, read from left to right.
                                           FilterCase{"a;b&*x", "b", false}, FilterCase{"a;b&*x", "a", false},
                                           FilterCase{"b&*x;a", "a", true}));

// Blanks go only around operators, so the blank inside "a b" stays. A '=' between operands is
// kept, as in "x=y", and is dropped only when it leads the condition.
TEST(FilterCondition, PreparationDropsBlanksAroundOperatorsAndLeadingEquals)
{
    EXPECT_EQ(FilterCondition::prepare("  >20   &  <30 "), ">20&<30");
    EXPECT_EQ(FilterCondition::prepare("=<30"), "<30");
    EXPECT_EQ(FilterCondition::prepare("a b ; c"), "a b;c");
    EXPECT_EQ(FilterCondition::prepare("x = y"), "x=y");
}

// With the last argument true, letters match regardless of case. With false they must match
// exactly. '?' still takes any one character.
TEST(MatchWildcards, CaseOption)
{
    EXPECT_TRUE(MatchWildcards("ab*", "ABC", true));
    EXPECT_FALSE(MatchWildcards("ab*", "ABC", false));
    EXPECT_TRUE(MatchWildcards("a?c", "abc", false));
}

} // namespace
} // namespace sq
