/*
 * Rebuilds the text-report layout of an HSP alignment from its XML strings. One SideWalker per
 * sequence turns each 60-column line into its first and last coordinates, counting residues but
 * not gaps. TextWriter writes the lines into scratch, which is sized in advance, and checks no
 * bounds of its own. The exact text and the positions the walkers collected are then copied into
 * the row.
 */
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
constexpr std::size_t MaxDigits = 24; // an int64_t with its sign, and to spare

// The gap columns of a line: few, so looked for rather than counted byte by byte.
std::size_t gapsIn(std::string_view part)
{
    std::size_t gaps = 0;
    const char* at = part.data();
    const char* const end = at + part.size();
    // Each '-' found restarts the search one byte past it.
    while (const void* gap = std::memchr(at, '-', static_cast<std::size_t>(end - at))) {
        ++gaps;
        at = static_cast<const char*>(gap) + 1;
    }
    return gaps;
}

// next carries over from line to line; first is set by the first line only, last by every line.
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
        // Example: step 1, next 1 and 60 residues give 1-60 and next 61; step -3, next 300 and 20
        // residues give 300-241 and next 240. A line of gaps only ends one unit before it begins
        // and leaves next as it was.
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

// Writes text into a buffer made long enough for all of it beforehand.
class TextWriter
{
public:
    // Nothing here checks room; the caller's buffer must hold all that is written.
    explicit TextWriter(char* at) : m_at(at) {}

    void put(std::string_view text)
    {
        if (!text.empty())
            std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    void blanks(std::size_t count)
    {
        std::memset(m_at, ' ', count);
        m_at += count;
    }
    // Answers the number of characters written.
    std::size_t number(std::int64_t value)
    {
        char* const start = m_at;
        m_at = std::to_chars(m_at, m_at + MaxDigits, value).ptr;
        return static_cast<std::size_t>(m_at - start);
    }
    // "Query  12    ACGT  15": label, start padded to the width, sequence, end.
    void line(std::string_view label, std::int64_t start, std::int64_t end, std::string_view sequence,
              std::size_t width)
    {
        put(label);
        const std::size_t written = number(start);
        // With width 4, a start of 12 gets 2 + 2 blanks, so the residues of every line begin in
        // one column; a start wider than width gets only the 2.
        blanks((written < width ? width - written : 0) + 2);
        put(sequence);
        blanks(2);
        number(end);
    }
    [[nodiscard]] char* at() const noexcept { return m_at; }

private:
    char* m_at;
};

// "1-120 (120)".
void setPosition(std::string& text, std::int64_t start, std::int64_t end)
{
    char buffer[3 * MaxDigits + 4];
    TextWriter writer(buffer);
    writer.number(start);
    writer.put("-");
    writer.number(end);
    writer.put(" (");
    writer.number(std::llabs(start - end) + 1);
    writer.put(")");
    text.assign(buffer, static_cast<std::size_t>(writer.at() - buffer));
}

} // namespace

AlignedSide AlignedSideOf(std::int64_t from, std::int64_t to, std::int64_t frame, bool translated)
{
    // A negative frame always means descending; with frame zero, or on an untranslated side, from
    // > to does. From 300 to 241 with frame -1, translated, gives start 300 and step -3.
    const bool down = frame < 0 || (frame == 0 && from > to) || (!translated && from > to);
    const int step = translated ? 3 : 1;
    return AlignedSide{down ? std::max(from, to) : std::min(from, to), down ? -step : step};
}

void RebuildAlignment(std::string_view query, std::string_view midline, std::string_view subject,
                      AlignedSide querySide, AlignedSide subjectSide, int coordinateWidth, HspRow& row,
                      std::string& scratch)
{
    SideWalker q(querySide);
    SideWalker s(subjectSide);
    // A negative width counts as zero; middleIndent covers "Query  ", the padded start and its 2
    // blanks, so the middle line sits under the residues.
    const auto width = static_cast<std::size_t>(std::max(0, coordinateWidth));
    const std::size_t middleIndent = 7 + width + 2;
    // Each block: two sequence lines (label, two numbers, blanks, residues), the middle line
    // and the line breaks.
    const std::size_t blocks = (query.size() + LineWidth - 1) / LineWidth;
    // Each block's three lines get room for the residues, the padded coordinate, two numbers of
    // MaxDigits and 16 more for labels, blanks and line breaks.
    scratch.resize(blocks * (3 * (LineWidth + width + 2 * MaxDigits + 16)));
    TextWriter text(scratch.data());
    for (std::size_t at = 0; at < query.size(); at += LineWidth) {
        if (at > 0)
            text.put("\r\n\r\n");
        const std::string_view queryPart = query.substr(at, LineWidth);
        const auto [queryStart, queryEnd] = q.line(queryPart);
        text.line("Query  ", queryStart, queryEnd, queryPart, width);
        // A midline shorter than the query leaves the rest of the middle line blank.
        const std::string_view middle =
            at < midline.size() ? midline.substr(at, queryPart.size()) : std::string_view{};
        text.put("\r\n");
        text.blanks(middleIndent);
        text.put(middle);
        text.blanks(queryPart.size() - middle.size());
        // Clamping the offset keeps substr from throwing when the subject is shorter; its line is
        // then empty.
        const std::string_view subjectPart = subject.substr(std::min(at, subject.size()), LineWidth);
        const auto [subjectStart, subjectEnd] = s.line(subjectPart);
        text.put("\r\n");
        text.line("Sbjct  ", subjectStart, subjectEnd, subjectPart, width);
    }
    // With an empty query no block is written, and both positions read "0-0 (1)" from the walkers'
    // unset first and last.
    row.AlignmentText.assign(scratch.data(), static_cast<std::size_t>(text.at() - scratch.data()));
    setPosition(row.PositionQuery, q.first, q.last);
    setPosition(row.PositionSubject, s.first, s.last);
    row.QuerySequence.assign(query);
    // The consensus is cut or space-padded to the query's exact length.
    row.ConsensusSequence.assign(midline.substr(0, query.size()));
    row.ConsensusSequence.append(query.size() - row.ConsensusSequence.size(), ' ');
    row.SubjectSequence.assign(subject);
}

} // namespace sq
