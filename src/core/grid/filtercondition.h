#pragma once
// The condition language of the grid filter. A condition is cut at "&" (AND) and at ";", "^"
// and "|" (OR) into terms, combined from left to right without precedence. A term with ">",
// ">=", "<" or "<=" compares the cell with its operand (as numbers, else as dates, else as
// texts); any other term is a pattern over the whole cell ("*" any run, "?" one character,
// "\" makes the next character literal, a double quote is ignored, "!" inverts). Letters
// match in either case. The condition is prepared once and then matched against many cells.

#include "core/base/formats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class FilterCondition final
{
public:
    // format: the settings under which numbers (thousands separators allowed) and dates
    // (short date format) of the cells and operands are read.
    FilterCondition(std::string_view condition, const FormatSettings& format);

    [[nodiscard]] bool matches(std::string_view cell) const;

    // The condition after the blank and "=" clean-up, as terms are cut from it.
    [[nodiscard]] static std::string prepare(std::string_view condition);

private:
    enum class Join : std::uint8_t
    {
        First,
        And,
        Or
    };
    enum class Op : std::uint8_t
    {
        Pattern,
        Greater,
        GreaterEqual,
        Less,
        LessEqual
    };
    enum class Token : std::uint8_t
    {
        Literal,
        AnyOne,
        AnyRun
    };
    struct PatternItem
    {
        Token token = Token::Literal;
        char ch = 0;
    };
    struct Term
    {
        Join join = Join::First;
        Op op = Op::Pattern;
        std::string operand;              // comparisons: the upper-cased operand
        std::optional<double> number;     // the operand read as a number
        std::optional<double> date;       // the operand read as a date (day count)
        std::vector<PatternItem> pattern; // patterns: the upper-cased items
        bool invert = false;
    };

    [[nodiscard]] Term makeTerm(Join join, std::string_view text) const;
    [[nodiscard]] bool matchTerm(const Term& term, std::string_view cell, std::string_view upper) const;
    [[nodiscard]] bool compareTerm(const Term& term, std::string_view cell, std::string_view upper) const;
    [[nodiscard]] std::optional<double> readNumber(std::string_view text) const;
    [[nodiscard]] std::optional<double> readDate(std::string_view text) const;

    FormatSettings m_format;
    std::vector<Term> m_terms;
};

// Matches a whole text against a wildcard pattern ("*" any run, "?" one character, "\" makes
// the next character literal); case-sensitive unless ignoreCase. Used by the grid search.
[[nodiscard]] bool MatchWildcards(std::string_view pattern, std::string_view text, bool ignoreCase);

} // namespace sq
