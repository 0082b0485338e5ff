/*
 * Reads the decimal, thousands and date conventions of the user's locale and derives three format
 * sets from them: the regional one, the program's fixed one, and a swapped one with the other
 * decimal separator and the other day-month order. InitFormats replaces RegionalFormats, which
 * holds values from a default FormatSettings until InitFormats runs.
 */
#include "core/base/formats.h"

#include <cctype>
#include <clocale>
#include <langinfo.h>

namespace sq {

FormatTable RegionalFormats = MakeFormats(FormatSettings{});

namespace {

// "%d/%m/%Y" -> "dd/MM/yyyy": the C library's date format as a date picture.
std::string pictureFromStrftime(const std::string& format, char& separator)
{
    std::string picture;
    separator = '/';
    bool separatorSeen = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the end is copied as a literal character.
        if (format[i] != '%' || i + 1 == format.size()) {
            picture += format[i];
            // The first literal that is neither a letter nor a digit becomes the separator;
            // separators inside %D or %F expansions never count, and the default is '/'.
            if (!separatorSeen && !std::isalnum(static_cast<unsigned char>(format[i]))) {
                separator = format[i];
                separatorSeen = true;
            }
            continue;
        }
        // Example: "%d.%m.%Y" gives "dd.MM.yyyy" with separator '.'; any conversion not listed is
        // dropped.
        switch (format[++i]) {
        case 'd':
        case 'e':
            picture += "dd";
            break;
        case 'm':
            picture += "MM";
            break;
        case 'y':
            picture += "yy";
            break;
        case 'Y':
            picture += "yyyy";
            break;
        case 'D':
            picture += "MM/dd/yy";
            break;
        case 'F':
            picture += "yyyy-MM-dd";
            break;
        default:
            break;
        }
    }
    return picture;
}

bool startsWithDay(const std::string& pattern)
{
    return !pattern.empty() && std::tolower(static_cast<unsigned char>(pattern[0])) == 'd';
}

} // namespace

FormatSettings ReadLocaleFormat()
{
    FormatSettings settings;
    const lconv* conventions = std::localeconv();
    if (conventions != nullptr) {
        if (conventions->decimal_point != nullptr && conventions->decimal_point[0] != '\0')
            settings.decimalSeparator = conventions->decimal_point[0];
        settings.thousandSeparator =
            conventions->thousands_sep != nullptr ? conventions->thousands_sep[0] : '\0';
    }
    // The "C" locale has an empty thousands separator, so the one opposite the decimal separator
    // is used.
    if (settings.thousandSeparator == '\0')
        settings.thousandSeparator = settings.decimalSeparator == ',' ? '.' : ',';
    const char* dateFormat = nl_langinfo(D_FMT);
    if (dateFormat != nullptr && *dateFormat != '\0') {
        char separator = '/';
        settings.shortDatePattern = pictureFromStrftime(dateFormat, separator);
        settings.dateSeparator = separator;
    }
    return settings;
}

FormatTable MakeFormats(const FormatSettings& regional)
{
    FormatTable formats{regional, regional, regional};
    const char decimal = regional.decimalSeparator;

    FormatSettings& program = formats.ProgramFormat;
    program.thousandSeparator = '\0';
    program.dateSeparator = '/';
    program.timeSeparator = ':';
    if (startsWithDay(regional.shortDatePattern)) {
        program.longDatePattern = "dddd dd MMMM yyyy";
        program.shortDatePattern = "dd/mm/yyyy";
    } else {
        program.longDatePattern = "dddd MMMM dd yyyy";
        program.shortDatePattern = "mm/dd/yyyy";
    }

    FormatSettings& swapped = formats.SwappedFormat;
    // The decimal separator becomes the other one of '.' and ',', and the regional decimal becomes
    // the thousands separator.
    swapped.decimalSeparator = decimal == ',' ? '.' : ',';
    swapped.thousandSeparator = decimal;
    swapped.dateSeparator = '/';
    // Takes the day-month order opposite to the program's.
    swapped.shortDatePattern = startsWithDay(program.shortDatePattern) ? "mm/dd/yyyy" : "dd/mm/yyyy";
    return formats;
}

void InitFormats()
{
    // An empty name takes the environment's locale; localeconv reads LC_NUMERIC and
    // nl_langinfo(D_FMT) reads LC_TIME, so both must be set before ReadLocaleFormat.
    std::setlocale(LC_NUMERIC, "");
    std::setlocale(LC_TIME, "");
    const FormatSettings regional = ReadLocaleFormat();
    // The program reads and writes numbers itself; the C library keeps the "C" conventions.
    std::setlocale(LC_NUMERIC, "C");
    RegionalFormats = MakeFormats(regional);
}

} // namespace sq
