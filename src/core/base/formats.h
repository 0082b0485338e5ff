#pragma once
// Number and date conventions: the user's regional settings and the two variants the program
// derives from them at start-up (RegionalFormats).

#include <string>

namespace sq {

// One complete set of number and date conventions. A thousands separator of '\0' means none.
// Date patterns use d/dd, m/mm (or M/MM), yy/yyyy, dddd and MMMM as the date pictures do.
struct FormatSettings
{
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDatePattern = "M/d/yyyy";
    std::string longDatePattern = "dddd, MMMM d, yyyy";
};

struct FormatTable
{
    FormatSettings LocaleFormat;  // the user's regional settings, unchanged
    FormatSettings ProgramFormat; // the program's own numbers and dates
    FormatSettings SwappedFormat; // the other decimal convention, for reading
};

// The process-wide format table, filled once by InitFormats at start-up.
extern FormatTable RegionalFormats;

// The user's regional settings as the C library's locale gives them (LC_NUMERIC, LC_TIME).
[[nodiscard]] FormatSettings ReadLocaleFormat();

// Derives the three members from a set of regional settings.
[[nodiscard]] FormatTable MakeFormats(const FormatSettings& regional);

// Fills RegionalFormats from the user's locale.
void InitFormats();

} // namespace sq
