#pragma once
// The alignment of an HSP rebuilt from its XML sequences in the layout of the text report:
// blocks of 60 columns, each a "Query" line, the middle line and a "Sbjct" line, with the
// coordinates of the first and last residue of each line in front and behind.

#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

struct HspRow;

// One aligned sequence: the coordinate of its first residue and the step from one residue to
// the next (1 or 3 for a translated nucleotide sequence, negative on the minus strand).
struct AlignedSide
{
    std::int64_t start = 0;
    int step = 1;
};

// The side of an HSP from its XML "from", "to" and frame; translated sides step by 3.
[[nodiscard]] AlignedSide AlignedSideOf(std::int64_t from, std::int64_t to, std::int64_t frame,
                                        bool translated);

// Fills the row's alignment text, aligned sequences and positions ("1-120 (120)") as the text
// parser does from the same alignment in a text report. coordinateWidth is the width the
// coordinates in front of the sequences take (the digits of the largest coordinate). The text is
// written into scratch first, then copied into the row at its exact size.
void RebuildAlignment(std::string_view query, std::string_view midline, std::string_view subject,
                      AlignedSide querySide, AlignedSide subjectSide, int coordinateWidth, HspRow& row,
                      std::string& scratch);

} // namespace sq
