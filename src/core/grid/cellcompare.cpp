/*
 * Reads cell texts as blank, number, date or text and orders them. Two cells compare by value only
 * when both are numbers or both are dates. Otherwise the first characters of both texts compare,
 * either by upper-cased bytes or by strcoll, as the LC_COLLATE locale decides. CompareCellTexts
 * reads both cells and the collation on every call, while CompareCellValues takes them already
 * read.
 */
#include "core/grid/cellcompare.h"

#include "core/grid/asciitext.h"
#include "core/parser/numberformat.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstring>
#include <string>

namespace sq {
namespace {

// Texts longer than 22 characters are never tried as numbers or dates, and only texts of 6 to 10
// characters are tried as dates.
constexpr std::size_t MaxNumberLength = 22;
constexpr std::size_t MinDateLength = 6;
constexpr std::size_t MaxDateLength = 10;
constexpr std::size_t TextPrefixLength = ComparedTextLength;

int sign(int value) noexcept
{
    return (value > 0) - (value < 0);
}

// The first d, m or y letter of the pattern decides the order: "dd.MM.yyyy" gives DayMonthYear and
// "yyyy-MM-dd" gives YearMonthDay; a pattern with none of these letters gives MonthDayYear.
DateOrder dateOrderOf(const std::string& pattern) noexcept
{
    for (char c : pattern) {
        if (c == 'd' || c == 'D')
            return DateOrder::DayMonthYear;
        if (c == 'm' || c == 'M')
            return DateOrder::MonthDayYear;
        if (c == 'y' || c == 'Y')
            return DateOrder::YearMonthDay;
    }
    return DateOrder::MonthDayYear;
}

// Upper-cases the first characters of a text into a NUL-terminated buffer for strcoll.
std::array<char, TextPrefixLength + 1> upperPrefix(std::string_view text) noexcept
{
    std::array<char, TextPrefixLength + 1> buffer{};
    const std::size_t length = std::min(text.size(), TextPrefixLength);
    // A NUL inside the text would end the string early for strcoll, so it becomes a space.
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = text[i] == '\0' ? ' ' : UpperAscii(text[i]);
    return buffer;
}

} // namespace

std::optional<double> ReadShortDate(std::string_view text, const FormatSettings& format)
{
    const auto date = ReadDate(text, dateOrderOf(format.shortDatePattern), format.dateSeparator);
    if (!date)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{date->year},
                                          std::chrono::month{static_cast<unsigned>(date->month)},
                                          std::chrono::day{static_cast<unsigned>(date->day)}};
    // The day count runs from the system clock's epoch, so a later date always gives a larger
    // number.
    return static_cast<double>(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

CellValue ReadCellValue(std::string_view text, const FormatSettings& format)
{
    // A blank keeps the value 0; two blanks then compare as two empty texts, which are equal.
    if (text.empty())
        return {};
    if (text.size() <= MaxNumberLength) {
        // A number is tried before a date, so a text that reads as both counts as a number.
        if (const auto number = ReadFloat(text, format))
            return {*number, CellKind::Number};
        if (text.size() >= MinDateLength && text.size() <= MaxDateLength) {
            if (const auto date = ReadShortDate(text, format))
                return {*date, CellKind::Date};
        }
    }
    // The value of a Text cell is never read, because only Number and Date pairs compare by value.
    return {0, CellKind::Text};
}

TextCollation CurrentTextCollation()
{
    const char* name = std::setlocale(LC_COLLATE, nullptr);
    if (name == nullptr)
        return TextCollation::Bytes;
    const std::string_view locale(name);
    const bool plain = locale == "C" || locale == "POSIX" || locale.starts_with("C.");
    return plain ? TextCollation::Bytes : TextCollation::Locale;
}

int CompareTextPrefix(std::string_view a, std::string_view b, TextCollation collation)
{
    a = a.substr(0, std::min(a.size(), TextPrefixLength));
    b = b.substr(0, std::min(b.size(), TextPrefixLength));
    if (collation == TextCollation::Locale)
        return sign(std::strcoll(upperPrefix(a).data(), upperPrefix(b).data()));
    // When one text is a prefix of the other, the shorter sorts first: "ab" against "ABC" gives
    // -1.
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
        const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareCellValues(const CellValue& a, std::string_view textA, const CellValue& b, std::string_view textB,
                      TextCollation collation)
{
    // Mixed kinds fall back to text, so a number and a date, or a number and a word, compare by
    // their spelling.
    if (a.kind == b.kind && (a.kind == CellKind::Number || a.kind == CellKind::Date))
        return (a.value > b.value) - (a.value < b.value);
    return CompareTextPrefix(textA, textB, collation);
}

int CompareCellTexts(std::string_view a, std::string_view b, const FormatSettings& format)
{
    return CompareCellValues(ReadCellValue(a, format), a, ReadCellValue(b, format), b,
                             CurrentTextCollation());
}

} // namespace sq
