#include "core/parser/textsearch.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

namespace sq {
namespace {

// The first occurrence by comparing at every offset: what every search must answer.
std::size_t plainFindNoCase(std::string_view text, std::string_view needle, std::size_t from, std::size_t end)
{
    end = std::min(end, text.size());
    for (std::size_t at = from; at + needle.size() <= end; ++at) {
        bool equal = true;
        for (std::size_t i = 0; i < needle.size() && equal; ++i)
            equal = std::tolower(static_cast<unsigned char>(text[at + i])) ==
                    std::tolower(static_cast<unsigned char>(needle[i]));
        if (equal)
            return at;
    }
    return NotFound;
}

std::size_t plainFindText(std::string_view text, std::string_view needle, std::size_t from, std::size_t end)
{
    end = std::min(end, text.size());
    for (std::size_t at = from; at + needle.size() <= end; ++at)
        if (text.substr(at, needle.size()) == needle)
            return at;
    return NotFound;
}

// Every search on the processor's wide path (where it has one) and on the portable path.
class BothPaths : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { UseWideSearch(GetParam()); }
    void TearDown() override { UseWideSearch(true); }
};

INSTANTIATE_TEST_SUITE_P(TextSearch, BothPaths, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& path) {
                             return path.param ? "Wide" : "Portable";
                         });

// Markers at every offset around the 32-byte rounds of the wide search, among texts that hold
// the marker's first character and its rarest one at other distances, near misses that differ
// in the middle only or by case, and bytes of 0x80 and above; ranges cut the marker off.
TEST_P(BothPaths, FindTextAnswersAsAPlainSearch)
{
    const std::string_view needles[] = {"\nQuery=", "\n Score = ", "\nQuery  ", "letters)",
                                        "\n>",      " Expect = ",  "ab"};
    const std::string_view fillers[] = {"Query=",     "\nQuerz=",  "\nquery=",  "= ) \n", "\n Score =  ",
                                        "\x80\xff>a", "\nQuery 1", "a letters", "b"};
    std::mt19937 random(11);
    for (std::string_view needle : needles) {
        for (std::size_t place = 0; place < 100; ++place) {
            std::string text;
            while (text.size() < place)
                text.append(fillers[random() % std::size(fillers)]);
            text.resize(place);
            text.append(needle);
            for (int i = 0; i < 4; ++i)
                text.append(fillers[random() % std::size(fillers)]);
            for (std::size_t from : {std::size_t{0}, place / 3, place, place + 1}) {
                for (std::size_t end :
                     {text.size(), place + needle.size(), place + needle.size() - 1, NotFound}) {
                    EXPECT_EQ(findText(text, needle, from, end), plainFindText(text, needle, from, end))
                        << "needle " << needle.size() << " bytes at " << place << " from " << from << " end "
                        << end;
                }
            }
        }
    }
}

// Markers at every offset around the 16, 32 and 64-byte rounds of the wide searches, in mixed
// case, among near misses (a letter without its line feed, a byte that differs from a letter
// by the case bit only, bytes of 0x80 and above) and cut off by the end of the range.
TEST_P(BothPaths, FindNoCaseAnswersAsAPlainSearch)
{
    const std::string_view needles[] = {"\nResults ", "\nMatrix:", "\nLambda", "\nx", "bit", "\n>"};
    const std::string_view fillers[] = {"ab cd", "R\xd2r\n\r M", "\n\n\n", "\x80\xf2\xd2\x92 ",
                                        "\nRESULTs\nmatrix"};
    std::mt19937 random(7);
    for (std::string_view needle : needles) {
        for (std::size_t place = 0; place < 140; ++place) {
            std::string text;
            while (text.size() < place)
                text.append(fillers[random() % std::size(fillers)]);
            text.resize(place);
            std::string marker(needle);
            for (char& c : marker)
                if (random() % 2 == 0)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            text.append(marker);
            for (int i = 0; i < 3; ++i)
                text.append(fillers[random() % std::size(fillers)]);
            for (std::size_t from : {std::size_t{0}, place / 2, place, place + 1}) {
                for (std::size_t end :
                     {text.size(), place + needle.size(), place + needle.size() - 1, NotFound}) {
                    EXPECT_EQ(findNoCase(text, needle, from, end), plainFindNoCase(text, needle, from, end))
                        << "needle " << needle.size() << " bytes at " << place << " from " << from << " end "
                        << end;
                }
            }
        }
    }
}

} // namespace
} // namespace sq
