/*
 * Parses a typed filter condition into terms and tests cell texts against them. prepare drops
 * spaces next to joiners and '='. The constructor splits at '&' (and) or at ';', '^', '|' (or),
 * and makeTerm turns each piece into either a comparison with > or < or a wildcard pattern.
 * matches evaluates the terms left to right, and a comparison tries number, then date, then
 * upper-cased text.
 */
#include "core/grid/filtercondition.h"
#include "core/base/textutil.h"

#include "core/grid/asciitext.h"
#include "core/grid/cellcompare.h"
#include "core/parser/numberformat.h"

#include <algorithm>

namespace sq {
namespace {

// Text comparisons read at most 255 characters of each side.
constexpr std::size_t MaxTextCompareLength = 255;

bool isJoinChar(char c) noexcept
{
    return c == '&' || c == ';' || c == '^' || c == '|';
}

bool isTightChar(char c) noexcept
{
    return isJoinChar(c) || c == '=';
}

int compareCodes(std::string_view a, std::string_view b) noexcept
{
    a = a.substr(0, std::min(a.size(), MaxTextCompareLength));
    b = b.substr(0, std::min(b.size(), MaxTextCompareLength));
    const int r = a.compare(b);
    return (r > 0) - (r < 0);
}

// Greedy wildcard match with one backtrack point: the last "*" seen.
template <typename Item, typename Equal>
bool matchItems(const std::vector<Item>& pattern, std::string_view text, Equal equal, auto isRun, auto isOne)
{
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    // Example: "A*C" on "ABCC" first matches C at the third character and runs out of pattern; it
    // then backtracks so the star takes one more character, and C matches the last.
    while (t < text.size()) {
        if (p < pattern.size() && isRun(pattern[p])) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (isOne(pattern[p]) || equal(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "AB*" matches "AB".
    while (p < pattern.size() && isRun(pattern[p]))
        ++p;
    return p == pattern.size();
}

} // namespace

std::string FilterCondition::prepare(std::string_view condition)
{
    condition = TrimBlanks(condition);
    std::string out;
    out.reserve(condition.size());
    for (std::size_t i = 0; i < condition.size(); ++i) {
        const char c = condition[i];
        if (c == ' ') {
            // A space is dropped when the next non-space or the last kept character is tight: "a &
            // b" becomes "a&b", but "a b" keeps its space.
            const std::size_t next = condition.find_first_not_of(' ', i);
            const bool beforeTight = next != std::string_view::npos && isTightChar(condition[next]);
            const bool afterTight = !out.empty() && isTightChar(out.back());
            if (beforeTight || afterTight)
                continue;
        }
        out.push_back(c);
    }
    // A leading '=' is dropped, so "=x" and "x" give the same condition.
    if (!out.empty() && out.front() == '=')
        out.erase(0, 1);
    return out;
}

FilterCondition::FilterCondition(std::string_view condition, const FormatSettings& format) : m_format(format)
{
    const std::string prepared = prepare(condition);
    Join join = Join::First;
    std::size_t start = 0;
    // The position past the end acts as a last joiner, so the final piece becomes a term; two
    // joiners in a row give a term of empty text.
    for (std::size_t i = 0; i <= prepared.size(); ++i) {
        if (i < prepared.size() && !isJoinChar(prepared[i]))
            continue;
        m_terms.push_back(makeTerm(join, std::string_view(prepared).substr(start, i - start)));
        if (i < prepared.size())
            join = prepared[i] == '&' ? Join::And : Join::Or;
        start = i + 1;
    }
}

FilterCondition::Term FilterCondition::makeTerm(Join join, std::string_view text) const
{
    Term term;
    term.join = join;
    const std::size_t greater = text.find('>');
    const std::size_t less = text.find('<');
    // '>' wins when both operators appear, and text before the operator is ignored: "x>=5" becomes
    // greater-or-equal 5.
    const std::size_t at = greater != std::string_view::npos ? greater : less;
    if (at != std::string_view::npos) {
        std::size_t i = at + 1;
        const bool orEqual = i < text.size() && text[i] == '=';
        if (orEqual)
            ++i;
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i < text.size() && text[i] == '"')
            ++i;
        // The operand ends at a space, '&' or '|', and surrounding quotes are stripped. An empty
        // operand, such as a bare ">", makes the text a pattern instead.
        const std::size_t end = std::min(text.find_first_of(" &|", i), text.size());
        std::string_view operand = text.substr(i, end - i);
        if (!operand.empty() && operand.back() == '"')
            operand.remove_suffix(1);
        if (!operand.empty()) {
            term.op = greater != std::string_view::npos ? (orEqual ? Op::GreaterEqual : Op::Greater)
                                                        : (orEqual ? Op::LessEqual : Op::Less);
            term.operand = UpperAsciiCopy(operand);
            term.number = readNumber(operand);
            term.date = readDate(operand);
            return term;
        }
    }
    // In a pattern, '!' anywhere inverts the match, quotes vanish, and a backslash makes the next
    // character literal, so "\*" matches a star.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '*')
            term.pattern.push_back({Token::AnyRun, 0});
        else if (c == '?')
            term.pattern.push_back({Token::AnyOne, 0});
        else if (c == '"')
            continue;
        else if (c == '!')
            term.invert = true;
        else if (c == '\\' && i + 1 < text.size())
            term.pattern.push_back({Token::Literal, UpperAscii(text[++i])});
        else
            term.pattern.push_back({Token::Literal, UpperAscii(c)});
    }
    return term;
}

bool FilterCondition::matches(std::string_view cell) const
{
    const std::string upper = UpperAsciiCopy(cell);
    bool result = false;
    for (const Term& term : m_terms) {
        // Terms join without precedence: "a|b&c" means (a or b) and c. A term whose join cannot
        // change the result is not tested.
        if (term.join == Join::And && !result)
            continue;
        if (term.join == Join::Or && result)
            continue;
        result = matchTerm(term, cell, upper);
    }
    return result;
}

bool FilterCondition::matchTerm(const Term& term, std::string_view cell, std::string_view upper) const
{
    if (term.op != Op::Pattern)
        return compareTerm(term, cell, upper);
    const bool matched = matchItems(
        term.pattern, upper, [](const PatternItem& item, char c) { return item.ch == c; },
        [](const PatternItem& item) { return item.token == Token::AnyRun; },
        [](const PatternItem& item) { return item.token == Token::AnyOne; });
    return matched != term.invert;
}

bool FilterCondition::compareTerm(const Term& term, std::string_view cell, std::string_view upper) const
{
    int order = 0;
    std::optional<double> value;
    // Values compare only when both the operand and the cell read as a number, or both as a date;
    // otherwise the upper-cased texts compare.
    if (term.number && (value = readNumber(cell)))
        order = (*value > *term.number) - (*value < *term.number);
    else if (term.date && (value = readDate(cell)))
        order = (*value > *term.date) - (*value < *term.date);
    else
        order = compareCodes(upper, term.operand);
    switch (term.op) {
    case Op::Greater:
        return order > 0;
    case Op::GreaterEqual:
        return order >= 0;
    case Op::Less:
        return order < 0;
    case Op::LessEqual:
        return order <= 0;
    case Op::Pattern:
        break;
    }
    return false;
}

std::optional<double> FilterCondition::readNumber(std::string_view text) const
{
    const char thousands = m_format.thousandSeparator;
    // Thousand separators are removed only when one is set, differs from the decimal separator and
    // appears in the text: with ',' for thousands and '.' for decimals, "1,234.5" reads as 1234.5.
    if (thousands == '\0' || thousands == m_format.decimalSeparator ||
        text.find(thousands) == std::string_view::npos)
        return ReadFloat(text, m_format);
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != thousands)
            plain.push_back(c);
    return ReadFloat(plain, m_format);
}

std::optional<double> FilterCondition::readDate(std::string_view text) const
{
    return ReadShortDate(text, m_format);
}

// The same matcher serves callers outside the filter: quotes and '!' have no meaning here, and
// case is folded only when asked.
bool MatchWildcards(std::string_view pattern, std::string_view text, bool ignoreCase)
{
    struct Item
    {
        char ch;
        int kind; // 0 literal, 1 one character, 2 any run
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '*')
            items.push_back({0, 2});
        else if (c == '?')
            items.push_back({0, 1});
        else if (c == '\\' && i + 1 < pattern.size())
            items.push_back({pattern[++i], 0});
        else
            items.push_back({c, 0});
    }
    return matchItems(
        items, text,
        [ignoreCase](const Item& item, char c) {
            return ignoreCase ? UpperAscii(item.ch) == UpperAscii(c) : item.ch == c;
        },
        [](const Item& item) { return item.kind == 2; }, [](const Item& item) { return item.kind == 1; });
}

} // namespace sq
