#pragma once
// Numbers and dates between the spelling of a BLAST report (decimal point, thousands commas,
// "e-105" without its leading 1) and the program's own format (ProgramFormat), plus the
// readers underneath: a number or a date under given settings, without exceptions.

#include "core/base/formats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sq {

// What NormalizeNumberOrDate may recognise in a value.
enum class NormalizeMode : std::uint8_t
{
    Number = 1,
    Date = 2,
    DateOrNumber = 3
};

// The order of day, month and year in a date text.
enum class DateOrder
{
    DayMonthYear,
    MonthDayYear,
    YearMonthDay
};

struct CalendarDate
{
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Reads a floating-point number written under the settings: blanks around it, an optional
// sign, digits with at most one decimal separator, an optional exponent ("E" or "e", optional
// sign, digits). No thousands separator. Too small a magnitude reads as 0, too large fails.
[[nodiscard]] std::optional<double> ReadFloat(std::string_view text, const FormatSettings& format) noexcept;

// Reads a decimal integer: blanks around it, an optional sign, digits.
[[nodiscard]] std::optional<std::int64_t> ReadInteger(std::string_view text) noexcept;

// Reads a date of three numbers joined by the separator, in the given order. A year of one
// or two digits lies in the current century.
[[nodiscard]] std::optional<CalendarDate> ReadDate(std::string_view text, DateOrder order,
                                                   char separator) noexcept;

// Writes a date with the short date pattern of the settings ("dd/mm/yyyy", "M/d/yyyy" ...),
// every "/" of the pattern becoming the settings' date separator.
[[nodiscard]] std::string FormatDate(const CalendarDate& date, const FormatSettings& format);

// The number-validity test of the parser: the text reads as a number under ProgramFormat.
[[nodiscard]] bool IsValidNumber(std::string_view text, const FormatSettings& programFormat) noexcept;

// Rewrites a value holding a number or a date into ProgramFormat; any other value comes back
// unchanged. swappedFormat carries the other decimal convention.
[[nodiscard]] std::string NormalizeNumberOrDate(NormalizeMode mode, std::string_view value,
                                                const FormatSettings& programFormat,
                                                const FormatSettings& swappedFormat);

// The rewriting alone: nothing when the value is already in ProgramFormat or is neither a
// number nor a date (NormalizeNumberOrDate would give it back unchanged).
[[nodiscard]] std::optional<std::string> RewriteNumberOrDate(NormalizeMode mode, std::string_view value,
                                                             const FormatSettings& programFormat,
                                                             const FormatSettings& swappedFormat);

// The same with the value in and out: result receives the rewriting, and so does value itself
// when writeBack is 1.
void NormalizeNumberOrDate(NormalizeMode mode, std::uint8_t writeBack, std::string& value,
                           const FormatSettings& programFormat, const FormatSettings& swappedFormat,
                           std::string& result);

// Reads a number that may or may not have been rewritten into ProgramFormat already
// (alreadyRegional 1: it has). The Try forms answer nothing for a text that is no number;
// the others throw std::invalid_argument then.
[[nodiscard]] std::optional<double> TryRegionalStrToFloat(std::uint8_t alreadyRegional, std::string_view text,
                                                          const FormatSettings& programFormat,
                                                          const FormatSettings& swappedFormat);
[[nodiscard]] std::optional<std::int64_t> TryRegionalStrToInt(std::uint8_t alreadyRegional,
                                                              std::string_view text,
                                                              const FormatSettings& programFormat,
                                                              const FormatSettings& swappedFormat);
[[nodiscard]] double RegionalStrToFloat(std::uint8_t alreadyRegional, std::string_view text,
                                        const FormatSettings& programFormat,
                                        const FormatSettings& swappedFormat);
[[nodiscard]] std::int64_t RegionalStrToInt(std::uint8_t alreadyRegional, std::string_view text,
                                            const FormatSettings& programFormat,
                                            const FormatSettings& swappedFormat);

} // namespace sq
