// The filter condition language against a small fixed table: byte 0 chooses the column and
// the regional settings, the rest is the condition as a user would type it. Also the wildcard
// match of the grid search, with the condition split at its first NUL into pattern and text.

#include "fuzzsupport.h"

#include "core/grid/filtercondition.h"
#include "core/grid/gridtable.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::vector<std::string>> Rows = {
    {"gi|123|ref|NP_1.1| kinase", "1e-105", "1,234.5", "12/31/2023", "98", "", "Plus/Minus"},
    {"sp|P12345|ABC_HUMAN", "0.0", "7,5", "31.12.2023", "100", "+1", "Plus/Plus"},
    {"Query_1 <b>&amp;</b>", "2e-05", "-3", "2023-12-31", "(5)", "-2", ""},
    {"", "e-10", "1.5e+300", "1/1/99", "5%", "x\xc3\xa9y", "\xff\xfe"},
    {"*?\\\"&;^|!<>=", "NaN", "  42  ", "29/02/2023", "0", "=", "A"},
};

sq::GridTable makeTable(const sq::FormatSettings& locale)
{
    sq::GridFormats formats;
    const sq::FormatTable derived = sq::MakeFormats(locale);
    formats.program = derived.ProgramFormat;
    formats.swapped = derived.SwappedFormat;
    formats.locale = locale;
    sq::GridTable table({"Name", "Expect", "Score", "Date", "Identities", "Frame", "Strand"}, formats);
    for (const auto& row : Rows)
        table.appendRow(row);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    sq::fuzz::OptionBytes options(data, size);
    const std::uint8_t choice = options.take();
    const std::string_view condition = options.rest();
    const sq::FormatSettings locale = sq::fuzz::RegionalSettings(choice >> 4);

    sq::GridTable table = makeTable(locale);
    const int column = (choice & 15) % table.columnCount();
    table.applyFilter(column, condition);
    if (table.shownRowCount() > table.rowCount())
        std::abort();
    for (int c = 0; c < table.columnCount(); ++c)
        for (std::size_t i = 0; i < table.shownRowCount(); ++i)
            (void)table.displayText(table.shownRow(i), c);
    table.removeFilter();
    if (table.shownRowCount() != table.rowCount())
        std::abort();

    const sq::FilterCondition direct(condition, locale);
    for (const auto& row : Rows)
        for (const auto& cell : row)
            (void)direct.matches(cell);
    (void)sq::FilterCondition::prepare(condition);

    const auto [pattern, text] = sq::fuzz::SplitAtNul(condition);
    (void)sq::MatchWildcards(pattern, text, (choice & 1) != 0);
    return 0;
}
