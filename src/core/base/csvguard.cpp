#include "core/base/csvguard.h"

namespace sq {

bool LooksLikeFormula(std::string_view text) noexcept
{
    if (text.empty())
        return false;
    const char first = text.front();
    if (first == '=' || first == '@')
        return true;
    if ((first != '+' && first != '-') || text.size() == 1)
        return false;
    const char next = text[1];
    return !(next >= '0' && next <= '9') && next != '.';
}

} // namespace sq

namespace sq {

CsvGuard FormulaGuard(std::string_view text, bool guardedCell) noexcept
{
    return guardedCell && LooksLikeFormula(text) ? CsvGuard::Apostrophe : CsvGuard::None;
}

} // namespace sq
