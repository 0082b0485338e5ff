/*
 * Checks how numbers and dates are read, printed and rewritten between two regional conventions.
 * The single readers (ReadFloat, ReadInteger, ReadDate) are tested on their own.
 * NormalizeNumberOrDate is then driven with one convention as the target and the other as the
 * swapped one. The RegionalStr* helpers come last; they read a number either after that rewrite or
 * as it stands.
 */
#include "core/parser/numberformat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace sq {
namespace {

// An Italian-like convention (decimal comma, day first) and an English-like one (decimal
// point, month first); each is the other's swapped format.
FormatSettings commaFormat()
{
    FormatSettings f;
    f.decimalSeparator = ',';
    // A zero thousand separator leaves grouping unset, yet the normalize cases below still strip
    // groups such as "703,012,573".
    f.thousandSeparator = '\0';
    f.dateSeparator = '/';
    // Day first with two-digit fields: FormatDate below prints {2004, 2, 3} as "03/02/2004".
    f.shortDatePattern = "dd/mm/yyyy";
    return f;
}

FormatSettings pointFormat()
{
    FormatSettings f;
    f.decimalSeparator = '.';
    f.thousandSeparator = '\0';
    f.dateSeparator = '/';
    f.shortDatePattern = "mm/dd/yyyy";
    return f;
}

// An empty value means the text must be refused under that decimal separator.
struct FloatCase
{
    std::string_view text;
    char decimalSeparator;
    std::optional<double> value;
};

class ReadFloatTest : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(ReadFloatTest, ReadsUnderOneDecimalSeparator)
{
    const FloatCase& c = GetParam();
    // Only the decimal separator is set, so every case depends on that one field.
    FormatSettings f;
    f.decimalSeparator = c.decimalSeparator;
    const auto value = ReadFloat(c.text, f);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
    if (c.value) {
        EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
    }
}

// Each separator refuses the other one. "e-105" is refused here, although the normalizer turns it
// into "1e-105". An underflow such as 1e-400 reads as 0, while an overflow such as 1e400 is
// refused. Outer blanks pass, but trailing words, grouping, a second point and hex do not.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ReadFloatTest,
    ::testing::Values(FloatCase{"52.4", '.', 52.4}, FloatCase{"52,4", ',', 52.4},
                      FloatCase{"52,4", '.', std::nullopt}, FloatCase{"52.4", ',', std::nullopt},
                      FloatCase{"  -3e-05 ", '.', -3e-05}, FloatCase{"+1E+3", '.', 1000.0},
                      FloatCase{".5", '.', 0.5}, FloatCase{"5.", '.', 5.0}, FloatCase{".", '.', std::nullopt},
                      FloatCase{"e-105", '.', std::nullopt}, FloatCase{"1e", '.', std::nullopt},
                      FloatCase{"1e-400", '.', 0.0}, FloatCase{"1e400", '.', std::nullopt},
                      FloatCase{"1,234.5", '.', std::nullopt}, FloatCase{"1.2.3", '.', std::nullopt},
                      FloatCase{"", '.', std::nullopt}, FloatCase{"12 bits", '.', std::nullopt},
                      FloatCase{"--1", '.', std::nullopt}, FloatCase{"0x10", '.', std::nullopt},
                      FloatCase{" 1698 ", ',', 1698.0}, FloatCase{"0007", '.', 7.0},
                      FloatCase{"999999999999999", '.', 999999999999999.0},
                      FloatCase{"12345678901234567890", '.', 12345678901234567890.0}));

// 5000000000 is accepted, so the result is wider than 32 bits.
TEST(ReadInteger, AcceptsSignAndBlanksOnly)
{
    EXPECT_EQ(ReadInteger(" 120 "), 120);
    EXPECT_EQ(ReadInteger("-7"), -7);
    EXPECT_EQ(ReadInteger("+7"), 7);
    EXPECT_EQ(ReadInteger("5000000000"), 5000000000);
    EXPECT_FALSE(ReadInteger("1.0"));
    EXPECT_FALSE(ReadInteger("+-7"));
    EXPECT_FALSE(ReadInteger(""));
    EXPECT_FALSE(ReadInteger("12a"));
}

// The order decides which field is the day: "10/12/2004" gives 10 December day-first but 12
// October month-first.
TEST(ReadDate, ChecksOrderSeparatorAndCalendar)
{
    EXPECT_EQ(ReadDate("10/12/2004", DateOrder::DayMonthYear, '/'), (CalendarDate{2004, 12, 10}));
    EXPECT_EQ(ReadDate("10/12/2004", DateOrder::MonthDayYear, '/'), (CalendarDate{2004, 10, 12}));
    EXPECT_EQ(ReadDate("2004-12-10", DateOrder::YearMonthDay, '-'), (CalendarDate{2004, 12, 10}));
    EXPECT_EQ(ReadDate("29.02.2004", DateOrder::DayMonthYear, '.'), (CalendarDate{2004, 2, 29}));
    // 2005 is no leap year, so 29 February fails the calendar check.
    EXPECT_FALSE(ReadDate("29.02.2005", DateOrder::DayMonthYear, '.'));
    // Read day-first, "2004" would be the day, which is out of range.
    EXPECT_FALSE(ReadDate("2004-12-10", DateOrder::DayMonthYear, '-'));
    EXPECT_FALSE(ReadDate("10/12/2004", DateOrder::DayMonthYear, '-'));
    EXPECT_FALSE(ReadDate("10.001", DateOrder::DayMonthYear, '.'));
    EXPECT_FALSE(ReadDate("1/2/3/4", DateOrder::DayMonthYear, '/'));
    // A two-digit year is placed in the current century: "04" becomes the century's start plus 4.
    const int year = static_cast<int>(
        std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}
            .year());
    EXPECT_EQ(ReadDate("10/12/04", DateOrder::DayMonthYear, '/'),
              (CalendarDate{year / 100 * 100 + 4, 12, 10}));
}

TEST(FormatDate, FollowsPatternAndSeparator)
{
    FormatSettings f = commaFormat();
    EXPECT_EQ(FormatDate({2004, 2, 3}, f), "03/02/2004");
    // The '/' in the pattern is replaced by the separator, and single letters drop the padding, so
    // 3 February 2004 prints as "2.3.04".
    f.shortDatePattern = "M/d/yy";
    f.dateSeparator = '.';
    EXPECT_EQ(FormatDate({2004, 2, 3}, f), "2.3.04");
}

struct NormalizeCase
{
    NormalizeMode mode;
    std::string_view value;
    std::string_view result;
};

class NormalizeUnderComma : public ::testing::TestWithParam<NormalizeCase>
{
};
class NormalizeUnderPoint : public ::testing::TestWithParam<NormalizeCase>
{
};

// The first format is the one the result is written in; the second is the convention the text may
// come in.
TEST_P(NormalizeUnderComma, RewritesIntoProgramFormat)
{
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(NormalizeNumberOrDate(c.mode, c.value, commaFormat(), pointFormat()), c.result) << c.value;
}

TEST_P(NormalizeUnderPoint, RewritesIntoProgramFormat)
{
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(NormalizeNumberOrDate(c.mode, c.value, pointFormat(), commaFormat()), c.result) << c.value;
}

constexpr auto Num = NormalizeMode::Number;
constexpr auto Dat = NormalizeMode::Date;
constexpr auto Any = NormalizeMode::DateOrNumber;

// Groups are removed, but "1,2,3.4.5" fits no single reading and stays as it is. Number mode
// leaves dates and text with words untouched. "12.31.2004" can only be month first, since 31 is no
// month. Date mode leaves "2,5" alone and accepts "_" as a separator. Any mode reads "0.0410" as a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeUnderComma,
    ::testing::Values(
        NormalizeCase{Num, "0.0", "0,0"}, NormalizeCase{Num, "3e-05", "3e-05"},
        NormalizeCase{Num, "e-105", "1e-105"}, NormalizeCase{Num, "-e-5", "-1e-5"},
        NormalizeCase{Num, "703,012,573", "703012573"}, NormalizeCase{Num, "1.234.567,5", "1234567,5"},
        NormalizeCase{Num, "1,234.5", "1234,5"}, NormalizeCase{Num, "1.234,5", "1234,5"},
        NormalizeCase{Num, "1 234,5", "1234,5"}, NormalizeCase{Num, "1,2,3.4.5", "1,2,3.4.5"},
        NormalizeCase{Num, "52.4 bits (125)", "52.4 bits (125)"}, NormalizeCase{Num, "12/34", "12/34"},
        NormalizeCase{Num, "", ""}, NormalizeCase{Num, "10/12/2004", "10/12/2004"},
        NormalizeCase{Any, "10/12/2004", "10/12/2004"}, NormalizeCase{Any, "2004-12-10", "10/12/2004"},
        NormalizeCase{Any, "12.31.2004", "31/12/2004"}, NormalizeCase{Dat, "2,5", "2,5"},
        NormalizeCase{Dat, "10_12_2004", "10/12/2004"}, NormalizeCase{Any, "0.0410", "0,0410"},
        NormalizeCase{Any, "41", "41"}));

// Under the point target a lone comma group such as "1,234" is taken as a decimal comma, while two
// groups are thousands. An integer part of 20 digits stays as written; 19 digits are still
// rewritten.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeUnderPoint,
    ::testing::Values(NormalizeCase{Num, "1,234", "1.234"}, NormalizeCase{Num, "2,525,473", "2525473"},
                      NormalizeCase{Num, "12345678901234567890,23", "12345678901234567890,23"},
                      NormalizeCase{Num, "1234567890123456789,23", "1234567890123456789.23"},
                      NormalizeCase{Num, "0.318", "0.318"}, NormalizeCase{Num, "e-105", "1e-105"},
                      NormalizeCase{Any, "10/12/2004", "10/12/2004"},
                      NormalizeCase{Any, "2004\\12\\10", "12/10/2004"}));

TEST(NormalizeNumberOrDate, WriteBackOnlyWhenAsked)
{
    std::string value = "0.5";
    std::string result = "*Error*";
    // With the flag 0, only result receives the rewritten text and value is left as it was.
    NormalizeNumberOrDate(Num, 0, value, commaFormat(), pointFormat(), result);
    EXPECT_EQ(value, "0.5");
    EXPECT_EQ(result, "0,5");
    // With the flag 1, the rewritten text is also stored back into value.
    NormalizeNumberOrDate(Num, 1, value, commaFormat(), pointFormat(), result);
    EXPECT_EQ(value, "0,5");
    EXPECT_EQ(result, "0,5");
}

TEST(RegionalStrToNumber, NormalizesUnlessAlreadyRegional)
{
    // The flag 0 normalizes first, so "e-10" and a swapped "2.5" both read. The flag 1 takes the
    // text as already regional, so "2.5" fails under the comma format.
    EXPECT_DOUBLE_EQ(RegionalStrToFloat(0, "e-10", commaFormat(), pointFormat()), 1e-10);
    EXPECT_DOUBLE_EQ(RegionalStrToFloat(0, "2.5", commaFormat(), pointFormat()), 2.5);
    EXPECT_DOUBLE_EQ(RegionalStrToFloat(1, "2,5", commaFormat(), pointFormat()), 2.5);
    EXPECT_FALSE(TryRegionalStrToFloat(1, "2.5", commaFormat(), pointFormat()));
    EXPECT_FALSE(TryRegionalStrToInt(0, "1,234", pointFormat(), commaFormat())); // 1.234 is no integer
}

TEST(RegionalStrToNumber, ThrowsOnTextThatIsNoNumber)
{
    // The throwing forms raise std::invalid_argument where the Try forms give no value.
    EXPECT_THROW((void)RegionalStrToFloat(0, "abc", pointFormat(), commaFormat()), std::invalid_argument);
    EXPECT_THROW((void)RegionalStrToInt(0, "1.5", pointFormat(), commaFormat()), std::invalid_argument);
    EXPECT_EQ(RegionalStrToInt(0, "2,525,473", pointFormat(), commaFormat()), 2525473);
}

} // namespace
} // namespace sq
