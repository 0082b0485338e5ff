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

// The parts of the sequences, in the order they are read.
enum Part : std::size_t
{
    Query,
    Consensus,
    Subject
};

// Hands each piece of the sequences a triplet shows to take(part, residues, blanks after).
template <typename Take> bool readTriplet(std::string_view triplet, Take& take)
{
    std::array<std::string_view, 3> lines;
    const std::size_t count = splitLines(triplet, lines);
    if (count == 0)
        return false;
    std::size_t first = 0;
    std::size_t last = 0;
    if (!residues(lines[0], first, last))
        return false;
    take(Query, lines[0].substr(first, last - first), 0);
    if (count == 3) {
        const std::size_t width = last - first;
        const std::string_view part = lines[1].substr(std::min(lines[1].size(), first), width);
        take(Consensus, part, width - part.size());
    }
    const std::string_view subject = lines[count - 1];
    if (!residues(subject, first, last))
        return false;
    take(Subject, subject.substr(first, last - first), 0);
    return true;
}

// Reads every triplet of the alignment text; false when it is not made of triplets.
template <typename Take> bool readTriplets(std::string_view alignment, Take& take)
{
    for (std::size_t at = 0; at < alignment.size();) {
        const std::size_t end = std::min(alignment.find(TripletBreak, at), alignment.size());
        if (!readTriplet(alignment.substr(at, end - at), take))
            return false;
        at = end + TripletBreak.size();
    }
    return !alignment.empty();
}

} // namespace

bool DeriveAlignedSequences(std::string_view alignment, AlignedSequences& out)
{
    out.query.clear();
    out.consensus.clear();
    out.subject.clear();
    std::array<std::string*, 3> parts{&out.query, &out.consensus, &out.subject};
    auto take = [&](std::size_t part, std::string_view piece, std::size_t blanks) {
        parts[part]->append(piece);
        parts[part]->append(blanks, ' ');
    };
    return readTriplets(alignment, take);
}

std::array<bool, 3> MatchAlignedSequences(std::string_view alignment,
                                          const std::array<std::string_view, 3>& texts)
{
    std::array<std::size_t, 3> at{};
    std::array<bool, 3> same{true, true, true};
    auto take = [&](std::size_t part, std::string_view piece, std::size_t blanks) {
        const std::string_view rest = texts[part].substr(at[part]);
        same[part] = same[part] && rest.size() >= piece.size() + blanks && rest.starts_with(piece) &&
                     rest.find_first_not_of(' ', piece.size()) >= piece.size() + blanks;
        if (same[part])
            at[part] += piece.size() + blanks;
    };
    if (!readTriplets(alignment, take))
        return {};
    for (std::size_t part = 0; part < same.size(); ++part)
        same[part] = same[part] && at[part] == texts[part].size();
    return same;
}

} // namespace sq
