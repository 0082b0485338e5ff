// The readers of numbers and dates: NormalizeNumberOrDate in its three modes and the regional
// number readers, under a regional setting chosen by the first byte (so both decimal
// conventions), and the plain readers underneath. Checks that the forms agree with each other.

#include "fuzzsupport.h"

#include "core/parser/numberformat.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Checks that each optional-returning reader agrees with its throwing twin: a value must come back
// equal, and no value must mean an invalid_argument throw.
void checkRegionalReaders(std::uint8_t alreadyRegional, std::string_view text,
                          const sq::FormatSettings& program, const sq::FormatSettings& swapped)
{
    const auto number = sq::TryRegionalStrToFloat(alreadyRegional, text, program, swapped);
    try {
        const double value = sq::RegionalStrToFloat(alreadyRegional, text, program, swapped);
        // value != value is true only for NaN, so two NaN results count as equal.
        if (!number || !(value == *number || (value != value && *number != *number)))
            std::abort();
    } catch (const std::invalid_argument&) {
        if (number)
            std::abort();
    }
    const auto integer = sq::TryRegionalStrToInt(alreadyRegional, text, program, swapped);
    try {
        // A mismatch in either direction aborts; an empty integer reaching value() is counted as a
        // mismatch too.
        if (sq::RegionalStrToInt(alreadyRegional, text, program, swapped) != integer.value())
            std::abort();
    } catch (const std::invalid_argument&) {
        if (integer)
            std::abort();
    } catch (const std::bad_optional_access&) {
        std::abort();
    }
}

// The string form must equal the rewrite, or the unchanged text when there is none, and the
// in-place overload must leave both its value and its result equal to that string.
void checkNormalize(sq::NormalizeMode mode, std::string_view text, const sq::FormatSettings& program,
                    const sq::FormatSettings& swapped)
{
    const std::string normalized = sq::NormalizeNumberOrDate(mode, text, program, swapped);
    const auto rewritten = sq::RewriteNumberOrDate(mode, text, program, swapped);
    if (normalized != (rewritten ? *rewritten : std::string(text)))
        std::abort();
    std::string value(text);
    std::string result;
    sq::NormalizeNumberOrDate(mode, 1, value, program, swapped, result);
    if (result != normalized || value != normalized)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    sq::fuzz::OptionBytes options(data, size);
    // The first byte chooses the regional setting (modulo 5) and, below, the date separator and
    // the output format; the rest of the input is the text under test.
    const std::uint8_t choice = options.take();
    const sq::FormatTable formats = sq::MakeFormats(sq::fuzz::RegionalSettings(choice));
    const sq::FormatSettings& program = formats.ProgramFormat;
    const sq::FormatSettings& swapped = formats.SwappedFormat;
    const std::string_view text = options.rest();

    for (const auto mode :
         {sq::NormalizeMode::Number, sq::NormalizeMode::Date, sq::NormalizeMode::DateOrNumber})
        checkNormalize(mode, text, program, swapped);
    // Both values of alreadyRegional are tried on the same text.
    checkRegionalReaders(0, text, program, swapped);
    checkRegionalReaders(1, text, program, swapped);

    (void)sq::IsValidNumber(text, program);
    (void)sq::ReadFloat(text, formats.LocaleFormat);
    (void)sq::ReadInteger(text);
    for (const auto order :
         {sq::DateOrder::DayMonthYear, sq::DateOrder::MonthDayYear, sq::DateOrder::YearMonthDay})
        if (const auto date = sq::ReadDate(text, order, static_cast<char>(choice >> 3)))
            (void)sq::FormatDate(*date, (choice & 4) != 0 ? program : formats.LocaleFormat);
    return 0;
}
