/*
 * Decides from the first byte and the writer's choice whether a CSV cell gets the spreadsheet
 * apostrophe.
 */
#include "core/base/csvguard.h"

namespace sq {

bool LooksLikeFormula(std::string_view text) noexcept
{
    // An empty text has no first byte and is never guarded.
    if (text.empty())
        return false;
    const char first = text.front();
    return first == '=' || first == '+' || first == '-' || first == '@';
}

CsvGuard FormulaGuard(std::string_view text, bool guardedCell) noexcept
{
    return guardedCell && LooksLikeFormula(text) ? CsvGuard::Apostrophe : CsvGuard::None;
}

} // namespace sq
