#pragma once
// The header lines of an HSP rebuilt from its XML values in the layout of the text report
// (" Score = 465 bits (1196),  Expect = 3e-170" ...), so that they are read by the same code
// and give the same texts as the header of the text report.

#include "core/parser/xmlfields.h"

#include <cstdint>
#include <string>

namespace sq {

// A bit score as the text writes it: one decimal up to 99.9, whole above, "1.234e+04" above
// 9999.
[[nodiscard]] std::string BitScoreText(double bits);

// An expect value as the text writes it: "0.0" below 1e-180, one digit with its exponent below
// 0.0009 ("3e-170"; the older programs drop that digit below 1e-99: "e-105"), otherwise fixed
// decimals that shrink as the value grows.
[[nodiscard]] std::string ExpectValueText(double expect, bool olderProgram);

// "52/60 (87%)": the percentage rounded, below 100 unless the two counts are equal.
[[nodiscard]] std::string RatioText(std::int64_t count, std::int64_t length);

// The header of the HSP in values, "\n Score = ..." up to its last line break; empty when a
// number of it is missing or no number.
[[nodiscard]] std::string HspHeaderText(const XmlValues& values, std::uint8_t programIndex,
                                        bool olderProgram);

// Reads a whole number; false when the text is none.
bool ReadXmlInteger(std::string_view text, std::int64_t& value);

} // namespace sq
