#pragma once
// The aligned sequences of an HSP read back from its alignment text (the query, consensus and
// subject lines of each triplet, triplets apart by an empty line, lines ending in CR LF): the
// residues between the first and last column that is neither a blank nor a digit, the
// consensus cut to the query's columns and padded with blanks. The table stores the sequences
// of a row this way when they come out equal to the parsed ones, instead of a second copy.

#include <array>
#include <string>
#include <string_view>

namespace sq {

struct AlignedSequences
{
    std::string query;
    std::string consensus;
    std::string subject;
};

// Reads the sequences into out (cleared first); false when the text is not made of such
// triplets.
bool DeriveAlignedSequences(std::string_view alignment, AlignedSequences& out);

// Whether each of the texts (query, consensus, subject) is what DeriveAlignedSequences reads
// from the alignment text, found without making the sequences; all false when it reads none.
[[nodiscard]] std::array<bool, 3> MatchAlignedSequences(std::string_view alignment,
                                                        const std::array<std::string_view, 3>& texts);

} // namespace sq
