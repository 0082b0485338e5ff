#include "core/parser/markerfinder.h"
#include "core/parser/textsearch.h"

#include <gtest/gtest.h>

#include <string>

namespace sq {
namespace {

// A finder that has looked at a text growing block by block answers as a plain search does,
// and what it claims to know for a start is what a plain search from there finds.
TEST(MarkerFinder, KnownAnswersMatchPlainSearchAsTheTextGrows)
{
    const std::string whole = "xx\n>a\n>b yyyyyyyyyyyyyyyyyy\n>c zzzzzzzzz\n>d";
    MarkerFinder finder("\n>");
    std::string text;
    const std::size_t blocks[] = {4, 11, 28, whole.size()};
    const std::size_t starts[] = {0, 6, 3, 29};
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        text = whole.substr(0, blocks[i]);
        const std::size_t from = starts[i];
        EXPECT_EQ(finder.find(text, from), findText(text, "\n>", from)) << "block " << i;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const std::size_t known = finder.known(at);
            if (known != NotFound) {
                EXPECT_EQ(known, findText(text, "\n>", at)) << "block " << i << " from " << at;
            }
        }
    }
}

TEST(MarkerFinder, AdoptedAnswerServesLaterStartsUpToIt)
{
    const std::string text = "a\n>b\n>c";
    MarkerFinder finder("\n>");
    finder.adopt(2, 4);
    EXPECT_EQ(finder.known(3), 4U);
    EXPECT_EQ(finder.known(1), NotFound);
    EXPECT_EQ(finder.known(5), NotFound);
    EXPECT_EQ(finder.find(text, 4), 4U);
    EXPECT_EQ(finder.find(text, 5), NotFound);
}

} // namespace
} // namespace sq
