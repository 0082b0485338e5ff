#include "core/parser/xmlalignment.h"

#include "core/parser/records.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sq {

namespace {

constexpr std::size_t LineWidth = 60;

// The gap columns of a line: few, so looked for rather than counted byte by byte.
std::size_t gapsIn(std::string_view part)
{
    std::size_t gaps = 0;
    const char* at = part.data();
    const char* const end = at + part.size();
    while (const void* gap = std::memchr(at, '-', static_cast<std::size_t>(end - at))) {
        ++gaps;
        at = static_cast<const char*>(gap) + 1;
    }
    return gaps;
}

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
        const auto residues = static_cast<std::int64_t>(part.size() - gapsIn(part));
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

void appendNumber(std::string& text, std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

void appendLine(std::string& text, std::string_view label, std::int64_t start, std::int64_t end,
                std::string_view sequence, int width)
{
    text.append(label);
    const std::size_t before = text.size();
    appendNumber(text, start);
    const auto written = static_cast<int>(text.size() - before);
    text.append(static_cast<std::size_t>(std::max(0, width - written)) + 2, ' ');
    text.append(sequence).append("  ");
    appendNumber(text, end);
}

void setPosition(std::string& text, std::int64_t start, std::int64_t end)
{
    text.clear();
    appendNumber(text, start);
    text.push_back('-');
    appendNumber(text, end);
    text.append(" (");
    appendNumber(text, std::llabs(start - end) + 1);
    text.push_back(')');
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
    const std::size_t middleIndent = 7 + static_cast<std::size_t>(coordinateWidth) + 2;
    for (std::size_t at = 0; at < query.size(); at += LineWidth) {
        if (at > 0)
            text.append("\r\n\r\n");
        const std::string_view queryPart = query.substr(at, LineWidth);
        const auto [queryStart, queryEnd] = q.line(queryPart);
        appendLine(text, "Query  ", queryStart, queryEnd, queryPart, coordinateWidth);
        std::string_view middle =
            at < midline.size() ? midline.substr(at, queryPart.size()) : std::string_view{};
        text.append("\r\n").append(middleIndent, ' ').append(middle);
        text.append(queryPart.size() - middle.size(), ' ');
        const std::string_view subjectPart = subject.substr(std::min(at, subject.size()), LineWidth);
        const auto [subjectStart, subjectEnd] = s.line(subjectPart);
        text.append("\r\n");
        appendLine(text, "Sbjct  ", subjectStart, subjectEnd, subjectPart, coordinateWidth);
    }
    setPosition(row.PositionQuery, q.first, q.last);
    setPosition(row.PositionSubject, s.first, s.last);
    row.QuerySequence.assign(query);
    row.ConsensusSequence.assign(midline.substr(0, query.size()));
    row.ConsensusSequence.append(query.size() - row.ConsensusSequence.size(), ' ');
    row.SubjectSequence.assign(subject);
}

} // namespace sq
