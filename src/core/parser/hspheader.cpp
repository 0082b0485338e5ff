// The header lines of an HSP: score, expect, method, identities, positives, gaps, frame and
// strand, each checked for length and number before the row is kept.

#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsecontext.h"

namespace sq {

namespace {

// A longer method or strand text fails the parse instead of being cut.
constexpr std::size_t MaxMethodLength = 255;
constexpr std::size_t MaxStrandLength = 20;
// One above any valid percentage. percentageOf answers it for a ratio it cannot read, and
// readRatio fails on it, so 101 to 1000 fail as well.
constexpr int NoPercentage = 101;

// The text after offset up to the end of its line (without its line break).
std::string_view restOfLine(std::string_view header, std::size_t from, const std::string& lineBreak)
{
    // A start past the header gives an empty text, which every caller then fails on as empty.
    if (from >= header.size())
        return {};
    // Ends at the report's own line break, so with CR LF the CR is not kept. The last line, having
    // no break, runs to the header's end.
    const std::size_t end = header.find(lineBreak, from);
    return header.substr(from, (end == std::string_view::npos ? header.size() : end) - from);
}

// The text up to the first comma when it comes before the first line feed, else nothing.
std::string_view upToComma(std::string_view value)
{
    const std::size_t comma = value.find(',');
    const std::size_t feed = value.find('\n');
    // With no line feed, feed is npos and any comma counts. A comma found only on a later line
    // gives nothing: "1e-05\n, x" yields an empty text.
    if (comma == std::string_view::npos || comma > feed)
        return {};
    return value.substr(0, comma);
}

// "52/60 (86%)": up to and including the first ")" when it comes before the first line feed.
std::string_view ratioText(std::string_view value)
{
    const std::size_t close = value.find(')');
    const std::size_t feed = value.find('\n');
    if (close == std::string_view::npos || close > feed)
        return {};
    return value.substr(0, close + 1);
}

int percentageOf(std::string_view ratio)
{
    // The digits between "(" and "%": "52/60 (86%)" gives 86.
    const auto value = ReadInteger(TextBetween(ratio, '(', '%'));
    return value && *value >= -1000 && *value <= 1000 ? static_cast<int>(*value) : NoPercentage;
}

std::uint8_t readScore(ParseContext& ctx, std::string_view header, HspRow& row)
{
    // The value starts 10 bytes into the header and stops at the first comma of its line.
    std::string_view value =
        trimLeadingSpaces(upToComma(header.substr(std::min(header.size(), std::size_t{10}))));
    const std::size_t bit = findNoCase(value, "bit", 0);
    std::string_view bitScore = value.substr(0, bit == NotFound ? 0 : bit);
    // Example: a value of "52.4 bits (125)" finds "bit" at 5. The last blank before it cuts
    // bitScore to "52.4", only that number is normalized, and " bits (125)" is appended unchanged.
    const std::size_t space = bitScore.rfind(' ');
    if (space != std::string_view::npos)
        bitScore = bitScore.substr(0, space);
    std::string normalized(bitScore);
    const bool valid = NormalizeReportNumber(ctx, normalized);
    row.ScoreText = normalized;
    row.ScoreText.append(value.substr(bitScore.size()));
    if (!valid || row.ScoreText.empty() || row.ScoreText.size() > MaxScoreLength)
        return FailParsing(ctx, "Parsing Score", ScanOrigin);
    return 0;
}

std::uint8_t readExpect(ParseContext& ctx, std::string_view header, HspRow& row)
{
    std::size_t start = NotFound;
    // Two spellings are accepted. After " Expect = " the value starts 10 bytes on. After "
    // Expect(" it starts 13 bytes on, and any '=' and blanks are skipped, so " Expect(2) = 3e-10"
    // and " Expect(10) = 3e-10" both reach "3e-10".
    if (const std::size_t at = findText(header, " Expect = ", 0); at != std::string_view::npos) {
        start = at + 10;
    } else if (const std::size_t paren = findText(header, " Expect(", 0); paren != NotFound) {
        start = std::min(header.size(), paren + 13);
        while (start < header.size() && (header[start] == '=' || header[start] == ' '))
            ++start;
    }
    std::string_view value;
    // The value runs to the first comma of its line, or to the line's end without one. When
    // neither spelling is found the value stays empty, which fails below.
    if (start != NotFound) {
        const std::string_view rest = header.substr(start);
        value = upToComma(rest);
        if (value.empty())
            value = restOfLine(header, start, ctx.lineBreak);
    }
    std::string expect(trimLeadingSpaces(value));
    const bool valid = NormalizeReportNumber(ctx, expect);
    row.ExpectText = std::move(expect);
    if (!valid || row.ExpectText.empty() || row.ExpectText.size() > MaxExpectLength)
        return FailParsing(ctx, "Parsing Expect", ScanOrigin);
    return 0;
}

std::uint8_t readMethod(ParseContext& ctx, std::string_view header, HspRow& row)
{
    // Method is optional: without its label nothing is read and nothing fails. The value starts 8
    // bytes past the 7-byte label, so one character after " Method" is skipped.
    const std::size_t at = findText(header, " Method", 0);
    if (at == NotFound)
        return 0;
    row.MethodText = std::string(trimLeadingSpaces(restOfLine(header, at + 8, ctx.lineBreak)));
    if (row.MethodText.empty() || row.MethodText.size() > MaxMethodLength)
        return FailParsing(ctx, "Parsing Method", ScanOrigin);
    return 0;
}

// Identities or positives: the ratio text and its percentage, and the cut-off.
std::uint8_t readRatio(ParseContext& ctx, std::string_view header, std::string_view label, std::string& field,
                       std::uint8_t cutoff, std::string_view failure)
{
    const std::size_t at = findText(header, label, 0);
    if (at != std::string_view::npos)
        field = std::string(trimLeadingSpaces(ratioText(header.substr(at + label.size()))));
    const int percentage = percentageOf(field);
    // An empty or too long ratio fails, as does a percentage that cannot be read or is above 100.
    if (field.empty() || field.size() > MaxRatioLength || percentage >= NoPercentage)
        return FailParsing(ctx, failure, ScanOrigin);
    // Below the cut-off the row is only marked. With a cut-off of 90, "52/60 (86%)" sets dropFlag
    // and ReadHspHeader stops after the ratios. readHsp then skips the alignment, and EndHspRow
    // takes the row back.
    if (percentage < cutoff)
        ctx.dropFlag = true;
    return 0;
}

// Frame or strand: the label's spelling switches to the newer one when it is absent.
std::uint8_t readLabelledLine(ParseContext& ctx, std::string_view header, std::string_view name,
                              std::string& spacing, std::string& field, std::size_t maxLength,
                              std::string_view failure)
{
    // spacing belongs to the context and is shared by later HSPs: once the spaced label is
    // missing, it is cleared and only the plain "Frame=" form is tried. The leading line feed
    // makes the label match only at a line's start, with LF or CR LF breaks.
    std::string label = "\n " + std::string(name) + spacing + "=";
    std::size_t at = findText(header, label, 0);
    if (at == NotFound) {
        spacing.clear();
        label = "\n " + std::string(name) + "=";
        at = findText(header, label, 0);
    }
    // Neither spelling was found: the line is optional, and nothing fails.
    if (at == NotFound)
        return 0;
    field = std::string(trimLeadingSpaces(restOfLine(header, at + label.size(), ctx.lineBreak)));
    if (field.empty() || field.size() > maxLength)
        return FailParsing(ctx, failure, ScanOrigin);
    return 0;
}

} // namespace

std::uint8_t ReadHspHeader(ParseContext& ctx, std::string_view header)
{
    HspRow& row = ctx.currentRow();
    // Each reader reports its own failure through FailParsing, so a 1 here is only passed on.
    if (readScore(ctx, header, row) != 0 || readExpect(ctx, header, row) != 0 ||
        readMethod(ctx, header, row) != 0)
        return 1;
    if (readRatio(ctx, header, "\n Identities = ", row.IdentitiesText, ctx.options.cutoffIdentities,
                  "Parsing Identities") != 0)
        return 1;
    // Identities is required, but Positives is read only when its label is present.
    if (findText(header, " Positives = ", 0) != NotFound &&
        readRatio(ctx, header, " Positives = ", row.PositivesText, ctx.options.cutoffPositives,
                  "Parsing Positives") != 0)
        return 1;
    // A row dropped by a cut-off needs no more fields, so the lines after the ratios are neither
    // read nor checked.
    if (ctx.dropFlag)
        return 0;
    // Gaps is kept as its whole line, with no percentage check or cut-off; 8 is the length of "
    // Gaps = ".
    if (const std::size_t gaps = findText(header, " Gaps = ", 0); gaps != NotFound) {
        row.GapsText = std::string(trimLeadingSpaces(restOfLine(header, gaps + 8, ctx.lineBreak)));
        if (row.GapsText.empty() || row.GapsText.size() > MaxRatioLength)
            return FailParsing(ctx, "Parsing Gaps", ScanOrigin);
    }
    if (readLabelledLine(ctx, header, "Frame", ctx.frameSpacing, row.FrameText, MaxFrameLength,
                         "Parsing Frame") != 0)
        return 1;
    // Strand is read last, so its result is the header's result.
    return readLabelledLine(ctx, header, "Strand", ctx.strandSpacing, row.StrandText, MaxStrandLength,
                            "Parsing Strand");
}

} // namespace sq
