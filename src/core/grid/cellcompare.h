#pragma once
// The one comparison of cell texts used by every sort of the results grids: numbers first,
// then dates, then upper-cased text under the user's collation.

#include "core/base/formats.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sq {

// What a cell text reads as for comparing.
enum class CellKind : std::uint8_t
{
    Blank,
    Text,
    Number,
    Date
};

struct CellValue
{
    double value = 0; // the number, or the date as a day count
    CellKind kind = CellKind::Blank;
};

// Reads a text the way CompareCellTexts does: a number when it has 1 to 22 characters and
// reads as a floating-point number under the settings (their decimal separator, no thousands
// separator); else a date when it has 6 to 10 characters and reads as a date in the settings'
// short date format; else text (blank when empty).
[[nodiscard]] CellValue ReadCellValue(std::string_view text, const FormatSettings& format);

// Reads a date written in the settings' short date format (its order of day, month and year
// and its date separator); the result is a day count, so dates compare as numbers.
[[nodiscard]] std::optional<double> ReadShortDate(std::string_view text, const FormatSettings& format);

// How text comparisons order upper-cased texts: by byte value when the collation locale is
// the C/POSIX one (the common case, and fast), else by the locale's collation.
enum class TextCollation
{
    Bytes,
    Locale
};
[[nodiscard]] TextCollation CurrentTextCollation();

// Text comparisons read this many characters of each text.
inline constexpr std::size_t ComparedTextLength = 100;

// Compares the first 100 characters of two texts after upper-casing ASCII a to z; -1, 0 or 1.
[[nodiscard]] int CompareTextPrefix(std::string_view a, std::string_view b, TextCollation collation);

// Compares two cell texts: as numbers when both read as numbers, else as dates when both read
// as dates, else as texts (CompareTextPrefix). Returns -1, 0 or 1.
[[nodiscard]] int CompareCellTexts(std::string_view a, std::string_view b, const FormatSettings& format);

// The same on values already read (the sort reads every cell once); the texts are used only
// when the two do not compare as numbers or as dates.
[[nodiscard]] int CompareCellValues(const CellValue& a, std::string_view textA, const CellValue& b,
                                    std::string_view textB, TextCollation collation);

} // namespace sq
