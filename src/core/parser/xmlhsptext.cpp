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
    std::string text(size < width ? width - size : 0, ' ');
    return text.append(buffer, size);
}

bool readDouble(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string signedFrame(std::int64_t frame)
{
    return (frame < 0 ? "" : "+") + std::to_string(frame);
}

// Frame and strand lines: strands for nucleotide searches, frames for translated sides.
std::string frameLines(std::uint8_t programIndex, std::int64_t queryFrame, std::int64_t hitFrame)
{
    switch (programIndex) {
    case 3:
    case 7:
        return std::string("\n Strand=") + (queryFrame < 0 ? "Minus" : "Plus") + "/" +
               (hitFrame < 0 ? "Minus" : "Plus");
    case 4:
        return "\n Frame = " + signedFrame(queryFrame);
    case 1:
    case 6:
        return "\n Frame = " + signedFrame(hitFrame);
    case 5:
        return "\n Frame = " + signedFrame(queryFrame) + "/" + signedFrame(hitFrame);
    default:
        return {};
    }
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
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string BitScoreText(double bits)
{
    if (bits > 9999)
        return printed(bits, std::chars_format::scientific, 3, 4);
    if (bits > 99.9)
        return std::to_string(static_cast<long>(bits));
    return printed(bits, std::chars_format::fixed, 1, 2);
}

std::string ExpectValueText(double expect, bool olderProgram)
{
    if (expect < 1.0e-180)
        return "0.0";
    if (expect < 1.0e-99) {
        const std::string text = printed(expect, std::chars_format::scientific, 0, 2);
        return olderProgram ? text.substr(1) : text;
    }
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

std::string RatioText(std::int64_t count, std::int64_t length)
{
    std::int64_t percentage = 100;
    if (count != length)
        percentage = length == 0 ? 0
                                 : std::min<std::int64_t>(99, static_cast<std::int64_t>(
                                                                  0.5 + 100.0 * static_cast<double>(count) /
                                                                            static_cast<double>(length)));
    return std::to_string(count) + "/" + std::to_string(length) + " (" + std::to_string(percentage) + "%)";
}

std::string HspHeaderText(const XmlValues& values, std::uint8_t programIndex, bool olderProgram)
{
    double bits = 0;
    double expect = 0;
    std::int64_t score = 0, identity = 0, positive = 0, gaps = 0, length = 0, queryFrame = 0, hitFrame = 0;
    if (!readDouble(values[XmlField::BitScore], bits) || !readDouble(values[XmlField::Expect], expect) ||
        !ReadXmlInteger(values[XmlField::Score], score) ||
        !ReadXmlInteger(values[XmlField::Identity], identity) ||
        !ReadXmlInteger(values[XmlField::AlignLength], length))
        return {};
    // Optional in the XML: positives and gaps (0 when missing), frames (none for proteins).
    const bool hasPositives = ReadXmlInteger(values[XmlField::Positive], positive);
    static_cast<void>(ReadXmlInteger(values[XmlField::Gaps], gaps));
    static_cast<void>(ReadXmlInteger(values[XmlField::QueryFrame], queryFrame));
    static_cast<void>(ReadXmlInteger(values[XmlField::HitFrame], hitFrame));
    std::string header;
    header.reserve(160);
    header.append("\n Score = ").append(BitScoreText(bits)).append(" bits (").append(std::to_string(score));
    header.append("),  Expect = ").append(ExpectValueText(expect, olderProgram));
    header.append("\n Identities = ").append(RatioText(identity, length));
    const bool nucleotides = programIndex == 3 || programIndex == 7;
    if (!nucleotides && hasPositives)
        header.append(", Positives = ").append(RatioText(positive, length));
    header.append(", Gaps = ").append(RatioText(gaps, length));
    header.append(frameLines(programIndex, queryFrame, hitFrame)).append("\n");
    return header;
}

} // namespace sq
