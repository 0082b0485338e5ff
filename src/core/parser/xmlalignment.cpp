#include "core/parser/xmlalignment.h"

#include "core/parser/records.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace sq {

namespace {

constexpr std::size_t LineWidth = 60;

struct SideWalker
{
    AlignedSide side;
    std::int64_t next; // the coordinate of the next residue
    std::int64_t first = 0;
    std::int64_t last = 0;
    bool started = false;

    explicit SideWalker(AlignedSide s) : side(s), next(s.start) {}

    // The coordinates of the first and last residue of a line of the sequence.
    std::pair<std::int64_t, std::int64_t> line(std::string_view part)
    {
        const auto residues = static_cast<std::int64_t>(
            part.size() - static_cast<std::size_t>(std::count(part.begin(), part.end(), '-')));
        const std::int64_t direction = side.step < 0 ? -1 : 1;
        const std::int64_t begin = next;
        const std::int64_t end = residues == 0 ? next - direction : next + side.step * residues - direction;
        next = end + direction;
        if (!started) {
            first = begin;
            started = true;
        }
        last = end;
        return {begin, end};
    }
};

void appendLine(std::string& text, std::string_view label, std::int64_t start, std::int64_t end,
                std::string_view sequence, int width)
{
    const std::string number = std::to_string(start);
    text.append(label).append(number);
    text.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(number.size()))) + 2, ' ');
    text.append(sequence).append("  ").append(std::to_string(end));
}

std::string positionText(std::int64_t start, std::int64_t end)
{
    return std::to_string(start) + "-" + std::to_string(end) + " (" +
           std::to_string(std::llabs(start - end) + 1) + ")";
}

} // namespace

AlignedSide AlignedSideOf(std::int64_t from, std::int64_t to, std::int64_t frame, bool translated)
{
    const bool down = frame < 0 || (frame == 0 && from > to) || (!translated && from > to);
    const int step = translated ? 3 : 1;
    return AlignedSide{down ? std::max(from, to) : std::min(from, to), down ? -step : step};
}

void RebuildAlignment(std::string_view query, std::string_view midline, std::string_view subject,
                      AlignedSide querySide, AlignedSide subjectSide, int coordinateWidth, Blast_Rec0& row)
{
    SideWalker q(querySide);
    SideWalker s(subjectSide);
    std::string& text = row.AlignmentText;
    text.clear();
    text.reserve(query.size() * 3 + query.size() / LineWidth * 60);
    const std::string middleIndent(7 + static_cast<std::size_t>(coordinateWidth) + 2, ' ');
    for (std::size_t at = 0; at < query.size(); at += LineWidth) {
        if (at > 0)
            text.append("\r\n\r\n");
        const std::string_view queryPart = query.substr(at, LineWidth);
        const auto [queryStart, queryEnd] = q.line(queryPart);
        appendLine(text, "Query  ", queryStart, queryEnd, queryPart, coordinateWidth);
        std::string_view middle =
            at < midline.size() ? midline.substr(at, queryPart.size()) : std::string_view{};
        text.append("\r\n").append(middleIndent).append(middle);
        text.append(queryPart.size() - middle.size(), ' ');
        const std::string_view subjectPart = subject.substr(std::min(at, subject.size()), LineWidth);
        const auto [subjectStart, subjectEnd] = s.line(subjectPart);
        text.append("\r\n");
        appendLine(text, "Sbjct  ", subjectStart, subjectEnd, subjectPart, coordinateWidth);
    }
    row.PositionQuery = positionText(q.first, q.last);
    row.PositionSubject = positionText(s.first, s.last);
    row.QuerySequence.assign(query);
    row.ConsensusSequence.assign(midline.substr(0, query.size()));
    row.ConsensusSequence.append(query.size() - row.ConsensusSequence.size(), ' ');
    row.SubjectSequence.assign(subject);
}

} // namespace sq
