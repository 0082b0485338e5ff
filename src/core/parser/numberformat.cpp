/*
 * Converts numbers and dates between a report's spelling and the program's settings, and reads
 * them without exceptions. RewriteNumberOrDate first tries a value of 6 to 10 characters as a
 * date, in every order and separator, and writes a match with the settings' short date pattern.
 * Failing that, it takes a value that ends in a digit and that ReadFloat rejects, strips its
 * spaces, settles its decimal and thousands separators by how many of each it holds, and keeps the
 * result only when ReadFloat then accepts it. The Regional readers run this rewriting before
 * ReadFloat or ReadInteger unless the caller says the text is already in the program's format.
 */
#include "core/parser/numberformat.h"
#include "core/base/textutil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <stdexcept>

namespace sq {

namespace {

// Longer values are never rewritten; dates are only tried at 6 to 10 characters, e.g. "1/2/03" (6)
// up to "2003-01-02" (10).
constexpr std::size_t MaxNormalizedLength = 22;
constexpr std::size_t MinDateLength = 6;
constexpr std::size_t MaxDateLength = 10;
constexpr std::array<char, 5> DateSeparators = {'/', '.', '-', '\\', '_'};

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Checks the shape of a number under one decimal separator and copies it, with "." as the
// separator and no leading "+", into out. Returns the copied length, 0 when the shape is wrong.
std::size_t copyNumberShape(std::string_view text, char decimalSeparator, char* out, std::size_t room,
                            bool& negativeExponent) noexcept
{
    // n counts every character offered, even past room, so an overflow shows up at the end as n >
    // room while out is never written past room.
    std::size_t n = 0;
    std::size_t i = 0;
    auto put = [&](char c) {
        if (n < room)
            out[n] = c;
        ++n;
    };
    // A leading "+" is dropped because std::from_chars does not accept it.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            put('-');
        ++i;
    }
    // Integer and fraction digits count together, so ".5" and "5." pass but "." and "-" fail.
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        put(text[i]);
    if (i < text.size() && text[i] == decimalSeparator) {
        put('.');
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits)
            put(text[i]);
    }
    if (digits == 0)
        return 0;
    // An exponent needs at least one digit: "1e" and "1e+" are rejected.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        put('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            // Only an explicit "-" sets this; ReadFloat uses it to tell an underflow from an
            // overflow.
            negativeExponent = text[i] == '-';
            put(text[i]);
            ++i;
        }
        std::size_t exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits)
            put(text[i]);
        if (exponentDigits == 0)
            return 0;
    }
    // Any leftover character, such as a thousands separator or a second decimal separator, rejects
    // the text.
    if (i != text.size() || n > room)
        return 0;
    return n;
}

// Lengths, scores and counts are mostly plain digits: up to 15 of them are read here exactly,
// as a double holds them, without the general reading.
std::optional<std::int64_t> readShortDigits(std::string_view text) noexcept
{
    // Fifteen digits stay below 2^53, so the double is exact; signs and separators take the
    // general path.
    constexpr std::size_t MaxExactDigits = 15;
    if (text.empty() || text.size() > MaxExactDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int currentCentury() noexcept
{
    const auto today =
        std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    // The year with its last two digits set to zero, so a two-digit year lands in the current
    // century.
    return (static_cast<int>(today.year()) / 100) * 100;
}

bool isLeapYear(int year) noexcept
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) noexcept
{
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    // month must be 1 to 12; ReadDate checks that before calling here.
    return days[static_cast<std::size_t>(month - 1)];
}

// Reads one number of a date: 1 to 4 digits. digitCount receives how many there were.
std::optional<int> readDatePart(std::string_view part, std::size_t& digitCount) noexcept
{
    // Parts of 1 to 4 digits only, so value is at most 9999; digitCount is set only on success.
    if (part.empty() || part.size() > 4)
        return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    digitCount = part.size();
    return value;
}

void appendPadded(std::string& out, int value, std::size_t width)
{
    // Twelve characters hold any int with its sign. The value is left-padded with zeros to width,
    // and a longer value is written whole, e.g. 123 at width 2 stays "123".
    std::array<char, 12> digits{};
    auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const auto length = static_cast<std::size_t>(end - digits.data());
    if (ec == std::errc{} && length < width)
        out.append(width - length, '0');
    out.append(digits.data(), length);
}

// Tries every date order and separator in the order the program prefers: the user's own
// order of day and month first.
std::optional<CalendarDate> readAnyDate(std::string_view value, const FormatSettings& programFormat) noexcept
{
    // An empty pattern, or one not starting with d or D, counts as month first.
    const bool dayFirst =
        !programFormat.shortDatePattern.empty() &&
        (programFormat.shortDatePattern.front() == 'd' || programFormat.shortDatePattern.front() == 'D');
    const std::array<DateOrder, 3> orders = {dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear,
                                             dayFirst ? DateOrder::MonthDayYear : DateOrder::DayMonthYear,
                                             DateOrder::YearMonthDay};
    // All five separators are tried under one order before the next order, e.g. under "dd/mm/yyyy"
    // the text "03/04/05" first reads as day 3, month 4.
    for (DateOrder order : orders)
        for (char separator : DateSeparators)
            if (auto date = ReadDate(value, order, separator))
                return date;
    return std::nullopt;
}

// Rewrites the separators of a number copy by how many decimal (R) and swapped (S) separators
// it holds; answers nothing when the copy cannot be a number.
std::optional<std::string> rewriteSeparators(std::string copy, char r, char s)
{
    std::size_t d = (copy.front() == '+' || copy.front() == '-') ? 1 : 0;
    // An exponent with no mantissa gets a "1": "e-105" becomes "1e-105", and d moves past the "1e"
    // so the count starts at the exponent's sign.
    if (d < copy.size() && (copy[d] == 'E' || copy[d] == 'e')) {
        copy.insert(d, 1, '1');
        d += 2;
    }
    std::size_t rCount = 0;
    std::size_t sCount = 0;
    // Only digits, signs, E, e and the two separators may appear; anything else means the copy is
    // no number.
    for (std::size_t i = d; i < copy.size(); ++i) {
        const char c = copy[i];
        if (c == r)
            ++rCount;
        else if (c == s)
            ++sCount;
        else if (!isDigit(c) && c != '+' && c != '-' && c != 'E' && c != 'e')
            return std::nullopt;
    }
    auto removeAll = [&copy](char c) { std::erase(copy, c); };
    auto replaceAll = [&copy](char from, char to) {
        for (char& c : copy)
            if (c == from)
                c = to;
    };
    // With both separators repeated, neither can be the decimal one.
    if (rCount >= 2 && sCount >= 2)
        return std::nullopt;
    // A single swapped separator is a decimal one: with r "." and s ",", "1,5" becomes "1.5". A
    // lone r with no s is left as it is.
    if (rCount == 0 && sCount <= 1) {
        replaceAll(s, r);
    } else if (rCount <= 1 && sCount >= 2) {
        // Repeated swapped separators are thousands separators: "1,234,567.5" becomes "1234567.5".
        removeAll(s);
    } else if (rCount == 1 && sCount == 1) {
        // With one of each, the first is the thousands separator: "1,234.5" becomes "1234.5", and
        // "1.234,5" becomes "1234.5" through the else branch.
        if (copy.find(s) < copy.find(r)) {
            removeAll(s);
        } else {
            removeAll(r);
            replaceAll(s, r);
        }
    } else if (rCount >= 2) {
        // Repeated decimal separators are thousands separators, and a single s is then the decimal
        // one: "1.234.567,5" becomes "1234567.5".
        removeAll(r);
        replaceAll(s, r);
    }
    return copy;
}

// The number step of NormalizeNumberOrDate.
std::optional<std::string> normalizeNumber(std::string_view value, const FormatSettings& programFormat,
                                           const FormatSettings& swappedFormat)
{
    // Spaces are dropped as thousands separators, e.g. "1 234" becomes "1234".
    std::string copy;
    copy.reserve(value.size() + 1);
    for (char c : value)
        if (c != ' ')
            copy.push_back(c);
    if (copy.empty())
        return std::nullopt;
    const char r = programFormat.decimalSeparator;
    // When both settings share a decimal separator, s is '\0' and only r is counted.
    const char s = swappedFormat.decimalSeparator == r ? '\0' : swappedFormat.decimalSeparator;
    auto rewritten = rewriteSeparators(std::move(copy), r, s);
    // The rewriting is kept only when it now reads as a number, so a shape like "1e5e5" still
    // fails here.
    if (rewritten && ReadFloat(*rewritten, programFormat))
        return rewritten;
    return std::nullopt;
}

} // namespace

std::optional<double> ReadFloat(std::string_view text, const FormatSettings& format) noexcept
{
    text = TrimBlanks(text);
    if (const auto whole = readShortDigits(text))
        return static_cast<double>(*whole);
    // A shape longer than 64 characters makes copyNumberShape answer 0 and the read fail.
    std::array<char, 64> buffer{};
    bool negativeExponent = false;
    const std::size_t length =
        copyNumberShape(text, format.decimalSeparator, buffer.data(), buffer.size(), negativeExponent);
    if (length == 0)
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(buffer.data(), buffer.data() + length, value);
    if (ec == std::errc::result_out_of_range) {
        // A negative exponent, or a first nonzero digit after the decimal separator, marks an
        // underflow read as 0.0; "1e-400" gives 0, while "1e400" fails.
        const bool tiny =
            negativeExponent || text.find_first_of("123456789") > text.find(format.decimalSeparator);
        return tiny ? std::optional<double>(0.0) : std::nullopt;
    }
    if (ec != std::errc{} || end != buffer.data() + length)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ReadInteger(std::string_view text) noexcept
{
    text = TrimBlanks(text);
    // The "+" is removed here because from_chars would refuse it; a sign must still be followed by
    // a digit, so "+-5" fails.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && !isDigit(text.front()))
            return std::nullopt;
    }
    std::int64_t value = 0;
    // A value beyond the int64 range fails through result_out_of_range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<CalendarDate> ReadDate(std::string_view text, DateOrder order, char separator) noexcept
{
    text = TrimBlanks(text);
    // Exactly two separators are needed; a third stays in the last part and fails its digit check.
    const std::size_t first = text.find(separator);
    const std::size_t second = first == std::string_view::npos ? first : text.find(separator, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    std::array<std::size_t, 3> digitCounts{};
    const auto a = readDatePart(text.substr(0, first), digitCounts[0]);
    const auto b = readDatePart(text.substr(first + 1, second - first - 1), digitCounts[1]);
    const auto c = readDatePart(text.substr(second + 1), digitCounts[2]);
    if (!a || !b || !c)
        return std::nullopt;
    CalendarDate date;
    std::size_t yearDigits = 0;
    switch (order) {
    case DateOrder::DayMonthYear:
        // CalendarDate takes year, month and day in that order, so here the third part is the year
        // and the first the day.
        date = {*c, *b, *a};
        yearDigits = digitCounts[2];
        break;
    case DateOrder::MonthDayYear:
        date = {*c, *a, *b};
        yearDigits = digitCounts[2];
        break;
    case DateOrder::YearMonthDay:
        date = {*a, *b, *c};
        yearDigits = digitCounts[0];
        break;
    }
    // A year of 1 or 2 digits gets the current century added ("05" gives that century plus 5); 3
    // or 4 digits are kept as written.
    if (yearDigits <= 2)
        date.year += currentCentury();
    // The month is checked before daysInMonth so its table index stays in range; February 29
    // passes only in leap years.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

std::string FormatDate(const CalendarDate& date, const FormatSettings& format)
{
    std::string out;
    const std::string& pattern = format.shortDatePattern;
    // Each run of one character is one field: "d" or "dd" give widths 1 or 2, "y" or "yy" the last
    // two year digits, "yyy" or longer the full year at width 4.
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == 'd' || c == 'D')
            appendPadded(out, date.day, run >= 2 ? 2 : 1);
        else if (c == 'm' || c == 'M')
            appendPadded(out, date.month, run >= 2 ? 2 : 1);
        else if (c == 'y' || c == 'Y')
            appendPadded(out, run <= 2 ? date.year % 100 : date.year, run <= 2 ? 2 : 4);
        else if (c == '/')
            out.append(run, format.dateSeparator);
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

bool IsValidNumber(std::string_view text, const FormatSettings& programFormat) noexcept
{
    return ReadFloat(text, programFormat).has_value();
}

std::optional<std::string> RewriteNumberOrDate(NormalizeMode mode, std::string_view value,
                                               const FormatSettings& programFormat,
                                               const FormatSettings& swappedFormat)
{
    if (value.empty() || value.size() > MaxNormalizedLength)
        return std::nullopt;
    // Outside Number mode a date is tried first, so a date-shaped value never reaches the number
    // rewriting.
    if (mode != NormalizeMode::Number && value.size() >= MinDateLength && value.size() <= MaxDateLength)
        if (auto date = readAnyDate(value, programFormat))
            return FormatDate(*date, programFormat);
    // A value that already reads as a number answers nothing, which makes NormalizeNumberOrDate
    // hand it back unchanged.
    if (mode != NormalizeMode::Date && isDigit(value.back()) && !ReadFloat(value, programFormat))
        return normalizeNumber(value, programFormat, swappedFormat);
    return std::nullopt;
}

std::string NormalizeNumberOrDate(NormalizeMode mode, std::string_view value,
                                  const FormatSettings& programFormat, const FormatSettings& swappedFormat)
{
    auto rewritten = RewriteNumberOrDate(mode, value, programFormat, swappedFormat);
    // On no rewriting the original text is copied back as it stands.
    return rewritten ? std::move(*rewritten) : std::string(value);
}

void NormalizeNumberOrDate(NormalizeMode mode, std::uint8_t writeBack, std::string& value,
                           const FormatSettings& programFormat, const FormatSettings& swappedFormat,
                           std::string& result)
{
    result = NormalizeNumberOrDate(mode, value, programFormat, swappedFormat);
    // Only a writeBack of exactly 1 changes value; result is always set.
    if (writeBack == 1)
        value = result;
}

std::optional<double> TryRegionalStrToFloat(std::uint8_t alreadyRegional, std::string_view text,
                                            const FormatSettings& programFormat,
                                            const FormatSettings& swappedFormat)
{
    if (alreadyRegional != 0)
        return ReadFloat(text, programFormat);
    // Number mode keeps a date-shaped text from being rewritten into a date before the number
    // read.
    return ReadFloat(NormalizeNumberOrDate(NormalizeMode::Number, text, programFormat, swappedFormat),
                     programFormat);
}

std::optional<std::int64_t> TryRegionalStrToInt(std::uint8_t alreadyRegional, std::string_view text,
                                                const FormatSettings& programFormat,
                                                const FormatSettings& swappedFormat)
{
    if (alreadyRegional != 0)
        return ReadInteger(text);
    return ReadInteger(NormalizeNumberOrDate(NormalizeMode::Number, text, programFormat, swappedFormat));
}

double RegionalStrToFloat(std::uint8_t alreadyRegional, std::string_view text,
                          const FormatSettings& programFormat, const FormatSettings& swappedFormat)
{
    if (auto value = TryRegionalStrToFloat(alreadyRegional, text, programFormat, swappedFormat))
        return *value;
    // The message quotes the original text, not its rewriting.
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
}

std::int64_t RegionalStrToInt(std::uint8_t alreadyRegional, std::string_view text,
                              const FormatSettings& programFormat, const FormatSettings& swappedFormat)
{
    if (auto value = TryRegionalStrToInt(alreadyRegional, text, programFormat, swappedFormat))
        return *value;
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
}

} // namespace sq
