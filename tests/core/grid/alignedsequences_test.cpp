/*
 * Checks that DeriveAlignedSequences reads the query, consensus and subject rows out of alignment
 * text with CRLF line ends, and that MatchAlignedSequences agrees with what it reads. A case that
 * does not read must match none of three empty strings. A case that reads must match its three
 * expected rows together. Each row altered on its own must then fail at its own position only.
 */
#include "core/grid/alignedsequences.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace sq {
namespace {

// One table row: whether the text should read at all, and, when it does, the three rows it must
// give.
struct AlignmentCase
{
    std::string name;
    std::string alignment;
    // Cases with false keep expected empty and are checked only through MatchAlignedSequences.
    bool reads;
    AlignedSequences expected;
};

// Triplets with and without a consensus line, a consensus line shorter than the residues
// (padded with blanks), two triplets, and texts that are not triplets.
std::vector<AlignmentCase> alignmentCases()
{
    // In "two triplets" the rows of the two blocks are joined: "MK" and "VL" give "MKVL", and the
    // second consensus "V " keeps its trailing blank, giving "MKV ". "no residues" fails because
    // its query field "12" holds digits.
    return {
        {"one triplet",
         "Query  1   MKV-LA  5\r\n           MK+ LA\r\nSbjct  9   MKIGLA  14",
         true,
         {"MKV-LA", "MK+ LA", "MKIGLA"}},
        {"short consensus",
         "Query  1   MKVLA  5\r\n           MK\r\nSbjct  9   MKILA  13",
         true,
         {"MKVLA", "MK   ", "MKILA"}},
        {"no consensus line", "Query  1   ACGT  4\r\nSbjct  7   ACGA  10", true, {"ACGT", "", "ACGA"}},
        {"two triplets",
         "Query  1   MK  2\r\n           MK\r\nSbjct  1   MK  2\r\n\r\nQuery  3   VL  4\r\n           V "
         "\r\nSbjct  3   VI  4",
         true,
         {"MKVL", "MKV ", "MKVI"}},
        {"empty", "", false, {}},
        {"one line", "Query  1   MK  2", false, {}},
        {"four lines", "Query  1   MK  2\r\nMK\r\nMK\r\nSbjct  1   MK  2", false, {}},
        {"no residues", "Query  1   12  2\r\nSbjct  1   MK  2", false, {}},
    };
}

TEST(AlignedSequences, ReadBackAndMatchedAlike)
{
    for (const AlignmentCase& c : alignmentCases()) {
        AlignedSequences read;
        EXPECT_EQ(DeriveAlignedSequences(c.alignment, read), c.reads) << c.name;
        if (!c.reads) {
            // The value-initialised array is all false, so even the empty strings must not count
            // as a match.
            EXPECT_EQ(MatchAlignedSequences(c.alignment, {"", "", ""}), (std::array<bool, 3>{})) << c.name;
            continue;
        }
        EXPECT_EQ(read.query, c.expected.query) << c.name;
        EXPECT_EQ(read.consensus, c.expected.consensus) << c.name;
        EXPECT_EQ(read.subject, c.expected.subject) << c.name;
        const std::array<std::string_view, 3> same{c.expected.query, c.expected.consensus,
                                                   c.expected.subject};
        EXPECT_EQ(MatchAlignedSequences(c.alignment, same), (std::array<bool, 3>{true, true, true}))
            << c.name;
        // A text one character longer or shorter, or with one character changed, is no match.
        for (std::size_t part = 0; part < same.size(); ++part) {
            const std::string text(same[part]);
            // The three variants for "ACGT" are "ACGT ", "CGT" and "#CGT". An empty row, the
            // consensus of "no consensus line", gets " ", "x" and " " instead.
            for (const std::string& other : {text + " ", text.empty() ? std::string("x") : text.substr(1),
                                             text.empty() ? std::string(" ") : "#" + text.substr(1)}) {
                std::array<std::string_view, 3> texts = same;
                texts[part] = other;
                std::array<bool, 3> expected{true, true, true};
                // Matching is per row: only the altered position may turn false.
                expected[part] = false;
                EXPECT_EQ(MatchAlignedSequences(c.alignment, texts), expected) << c.name << " part " << part;
            }
        }
    }
}

} // namespace
} // namespace sq
