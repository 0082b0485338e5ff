#include "core/grid/alignedsequences.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace sq {
namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view TripletBreak = "\r\n\r\n";
constexpr std::size_t FirstSequenceColumn = 6; // after "Query " or "Sbjct "

bool isSpaceOrDigit(char c) noexcept
{
    return c == ' ' || (c >= '0' && c <= '9');
}

// The residues of a query or subject line; false when it shows none.
bool residues(std::string_view line, std::size_t& first, std::size_t& last) noexcept
{
    first = FirstSequenceColumn;
    while (first < line.size() && isSpaceOrDigit(line[first]))
        ++first;
    last = line.size();
    while (last > first && isSpaceOrDigit(line[last - 1]))
        --last;
    return first < last;
}

// Splits a triplet into its two or three lines; answers how many, 0 for any other count.
std::size_t splitLines(std::string_view triplet, std::array<std::string_view, 3>& lines) noexcept
{
    std::size_t count = 0;
    for (std::size_t at = 0;;) {
        const std::size_t end = triplet.find(LineBreak, at);
        if (count == lines.size())
            return 0;
        lines[count++] =
            triplet.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (end == std::string_view::npos)
            break;
        at = end + LineBreak.size();
    }
    return count >= 2 ? count : 0;
}

bool readTriplet(std::string_view triplet, AlignedSequences& out)
{
    std::array<std::string_view, 3> lines;
    const std::size_t count = splitLines(triplet, lines);
    if (count == 0)
        return false;
    std::size_t first = 0;
    std::size_t last = 0;
    if (!residues(lines[0], first, last))
        return false;
    out.query.append(lines[0].substr(first, last - first));
    if (count == 3) {
        const std::size_t width = last - first;
        const std::string_view part = lines[1].substr(std::min(lines[1].size(), first), width);
        out.consensus.append(part);
        out.consensus.append(width - part.size(), ' ');
    }
    const std::string_view subject = lines[count - 1];
    if (!residues(subject, first, last))
        return false;
    out.subject.append(subject.substr(first, last - first));
    return true;
}

} // namespace

bool DeriveAlignedSequences(std::string_view alignment, AlignedSequences& out)
{
    out.query.clear();
    out.consensus.clear();
    out.subject.clear();
    for (std::size_t at = 0; at < alignment.size();) {
        const std::size_t end = std::min(alignment.find(TripletBreak, at), alignment.size());
        if (!readTriplet(alignment.substr(at, end - at), out))
            return false;
        at = end + TripletBreak.size();
    }
    return !alignment.empty();
}

} // namespace sq
