#pragma once
// The texts of an HSP's header lines as the text report writes them (" Score = 465 bits (1196),
// Expect = 3e-170", "Identities = 243/299 (81%)" ...), made from its XML numbers so that they
// equal the texts the parser reads from the text report of the same search.

#include "core/parser/xmlfields.h"

#include <cstdint>
#include <string>

namespace sq {

// A bit score as the text writes it: one decimal up to 99.9, whole above, "1.234e+04" above
// 9999.
[[nodiscard]] std::string BitScoreText(double bits);

// An expect value as BLAST+ writes it: "0.0" below 1e-180, one rounded digit with its exponent
// below 0.0009 ("3e-170"), otherwise fixed decimals that shrink as the value grows. XML carries
// the whole value, so it is rounded whatever program wrote the report (the older programs' text
// dropped that digit below 1e-99, "e-105", which reads as up to ten times smaller).
[[nodiscard]] std::string ExpectValueText(double expect);

// The percentage of "52/60 (87%)": rounded, below 100 unless the two counts are equal.
[[nodiscard]] std::int64_t RatioPercentage(std::int64_t count, std::int64_t length);
// "52/60 (87%)".
[[nodiscard]] std::string RatioText(std::int64_t count, std::int64_t length);

// The frame or strand line's text of a program ("+2", "-1/+3", "Plus/Minus"); empty for a
// program without that line.
[[nodiscard]] std::string FrameText(std::uint8_t programIndex, std::int64_t queryFrame,
                                    std::int64_t hitFrame);
[[nodiscard]] std::string StrandText(std::uint8_t programIndex, std::int64_t queryFrame,
                                     std::int64_t hitFrame);

// The numbers of an HSP's header.
struct XmlHspNumbers
{
    double bits = 0;
    double expect = 0;
    std::int64_t score = 0;
    std::int64_t identity = 0;
    std::int64_t positive = 0;
    std::int64_t gaps = 0;
    std::int64_t length = 0;
    std::int64_t queryFrame = 0;
    std::int64_t hitFrame = 0;
    bool hasPositives = false;
};

// Reads the numbers of the HSP in values; false when one of them is missing or no number
// (positives, gaps and frames may be missing: positives are then left out, gaps and frames 0).
bool ReadXmlHspNumbers(const XmlValues& values, XmlHspNumbers& numbers);

// Reads a whole number; false when the text is none.
bool ReadXmlInteger(std::string_view text, std::int64_t& value);

} // namespace sq
