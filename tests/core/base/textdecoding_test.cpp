#include "core/base/textdecoding.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// A text is read as UTF-8 only when the whole of it is valid UTF-8; anything else is Latin-1,
// one character per byte.
struct DecodingCase
{
    std::string_view bytes;
    TextEncoding encoding;
    std::u32string characters;
};

class DecodeReportText : public ::testing::TestWithParam<DecodingCase>
{
};

TEST_P(DecodeReportText, ReadsUtf8OnlyWhenValid)
{
    const DecodingCase& c = GetParam();
    EXPECT_EQ(ReportTextEncoding(c.bytes), c.encoding);
    std::u32string characters;
    sq::DecodeReportText(c.bytes, characters);
    EXPECT_EQ(characters, c.characters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeReportText,
    ::testing::Values(DecodingCase{"", TextEncoding::Utf8, U""},
                      DecodingCase{"Mus", TextEncoding::Utf8, U"Mus"},
                      DecodingCase{"\xC3\xA9t\xC3\xA9", TextEncoding::Utf8, U"\u00E9t\u00E9"},
                      DecodingCase{"\xE2\x82\xAC\xF0\x9F\xA7\xAC", TextEncoding::Utf8, U"\u20AC\U0001F9EC"},
                      DecodingCase{"\xE9t\xE9", TextEncoding::Latin1, U"\u00E9t\u00E9"},
                      DecodingCase{"\xC3\xA9\xE9", TextEncoding::Latin1, U"\u00C3\u00A9\u00E9"}, // mixed
                      DecodingCase{"\xC0\x80", TextEncoding::Latin1, U"\u00C0\u0080"},           // overlong
                      DecodingCase{"\xED\xA0\x80", TextEncoding::Latin1, U"\u00ED\u00A0\u0080"}, // surrogate
                      DecodingCase{"\xF4\x90\x80\x80", TextEncoding::Latin1, U"\u00F4\u0090\u0080\u0080"},
                      DecodingCase{"ab\xE2\x82", TextEncoding::Latin1, U"ab\u00E2\u0082"})); // cut short

} // namespace
} // namespace sq
