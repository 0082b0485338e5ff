/*
 * Turns the numbers of an XML HSP into the texts a text report shows for them: bit score, expect
 * value, ratios, frames and strands. ReadXmlHspNumbers first parses the collected element texts
 * with ReadXmlInteger and readDouble, which accept only a whole, optionally '+'-signed number. The
 * formatters then choose width and precision by the value's range.
 */
#include "core/parser/xmlhsptext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sq {

namespace {

// As printf's "%W.Pf" or "%W.Pe" writes the value: right-aligned in width.
std::string printed(double value, std::chars_format format, int precision, std::size_t width)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    const auto size = static_cast<std::size_t>(result.ptr - buffer);
    // Pads on the left only; a longer number is kept whole, so 0.0234 at precision 3 and width 4
    // gives "0.023".
    std::string text(size < width ? width - size : 0, ' ');
    return text.append(buffer, size);
}

bool readDouble(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse; unlike ReadXmlInteger no blanks are trimmed, and the finite check
    // turns away the inf and nan that from_chars accepts.
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string signedFrame(std::int64_t frame)
{
    // Zero counts as positive: 0 gives "+0", -2 gives "-2".
    return (frame < 0 ? "" : "+") + std::to_string(frame);
}

} // namespace

bool ReadXmlInteger(std::string_view text, std::int64_t& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters as in "12ab" fail the call even though from_chars may already have
    // stored 12; out-of-range text fails too.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string BitScoreText(double bits)
{
    // Above 9999 the score is scientific (12345.6 gives "1.235e+04"); above 99.9 it is truncated
    // (150.7 gives "150"); otherwise it has one decimal (45.26 gives "45.3").
    if (bits > 9999)
        return printed(bits, std::chars_format::scientific, 3, 4);
    if (bits > 99.9)
        return std::to_string(static_cast<long>(bits));
    return printed(bits, std::chars_format::fixed, 1, 2);
}

std::string ExpectValueText(double expect)
{
    // Any value below 1e-180, zero and negatives included, prints "0.0"; further up, 3e-120 gives
    // "3e-120", 0.456 gives "0.46" and 12 gives "   12".
    if (expect < 1.0e-180)
        return "0.0";
    if (expect < 1.0e-99)
        return printed(expect, std::chars_format::scientific, 0, 2);
    if (expect < 0.0009)
        return printed(expect, std::chars_format::scientific, 0, 3);
    if (expect < 0.1)
        return printed(expect, std::chars_format::fixed, 3, 4);
    if (expect < 1.0)
        return printed(expect, std::chars_format::fixed, 2, 3);
    if (expect < 10.0)
        return printed(expect, std::chars_format::fixed, 1, 2);
    return printed(expect, std::chars_format::fixed, 0, 5);
}

std::int64_t RatioPercentage(std::int64_t count, std::int64_t length)
{
    // Equal counts give 100, even 0/0; any other ratio is rounded and capped at 99, so 199/200
    // shows 99.
    if (count == length)
        return 100;
    if (length == 0)
        return 0;
    return std::min<std::int64_t>(99, static_cast<std::int64_t>(0.5 + 100.0 * static_cast<double>(count) /
                                                                          static_cast<double>(length)));
}

std::string RatioText(std::int64_t count, std::int64_t length)
{
    char buffer[72];
    // Writes "count/length (percent%)": 45 and 50 give "45/50 (90%)".
    char* at = std::to_chars(buffer, buffer + 24, count).ptr;
    *at++ = '/';
    at = std::to_chars(at, at + 24, length).ptr;
    *at++ = ' ';
    *at++ = '(';
    at = std::to_chars(at, at + 20, RatioPercentage(count, length)).ptr;
    *at++ = '%';
    *at++ = ')';
    return std::string(buffer, at);
}

std::string FrameText(std::uint8_t programIndex, std::int64_t queryFrame, std::int64_t hitFrame)
{
    // Index 4 shows the query frame, 1 and 6 the hit frame, and 5 both as "+2/-1"; any other index
    // shows none.
    switch (programIndex) {
    case 4:
        return signedFrame(queryFrame);
    case 1:
    case 6:
        return signedFrame(hitFrame);
    case 5:
        return signedFrame(queryFrame) + "/" + signedFrame(hitFrame);
    default:
        return {};
    }
}

std::string StrandText(std::uint8_t programIndex, std::int64_t queryFrame, std::int64_t hitFrame)
{
    // Only indices 3 and 7 show strands, taken from the signs of the frames, with zero as Plus.
    if (programIndex != 3 && programIndex != 7)
        return {};
    return std::string(queryFrame < 0 ? "Minus" : "Plus") + "/" + (hitFrame < 0 ? "Minus" : "Plus");
}

bool ReadXmlHspNumbers(const XmlValues& values, XmlHspNumbers& numbers)
{
    // If any of the five required numbers fails to parse, the call answers false, and the numbers
    // read before it stay stored.
    if (!readDouble(values[XmlField::BitScore], numbers.bits) ||
        !readDouble(values[XmlField::Expect], numbers.expect) ||
        !ReadXmlInteger(values[XmlField::Score], numbers.score) ||
        !ReadXmlInteger(values[XmlField::Identity], numbers.identity) ||
        !ReadXmlInteger(values[XmlField::AlignLength], numbers.length))
        return false;
    // Positives, gaps and frames are optional; from_chars leaves a number unchanged when its text
    // is empty or not numeric.
    numbers.hasPositives = ReadXmlInteger(values[XmlField::Positive], numbers.positive);
    static_cast<void>(ReadXmlInteger(values[XmlField::Gaps], numbers.gaps));
    static_cast<void>(ReadXmlInteger(values[XmlField::QueryFrame], numbers.queryFrame));
    static_cast<void>(ReadXmlInteger(values[XmlField::HitFrame], numbers.hitFrame));
    return true;
}

} // namespace sq
