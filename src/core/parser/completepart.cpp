// Finds where the whole HSPs of a cut-off report end, so that the scanner can read just those.

#include "core/parser/completepart.h"

#include <algorithm>

namespace sq {

namespace {

constexpr std::size_t None = std::string_view::npos;

// The start of the last line that begins with marker ("\n" + the line's opening).
std::size_t lastLine(std::string_view text, std::string_view marker, std::size_t before = None)
{
    const std::size_t at = text.rfind(marker, before);
    return at == None ? None : at + 1;
}

bool isAlignmentLine(std::string_view line)
{
    return (line.starts_with("Query") && !line.starts_with("Query=")) || line.starts_with("Sbjct");
}

// A line cut short could still be the start of an alignment line ("Sbj", "Que").
bool mayBeAlignmentLine(std::string_view line)
{
    return isAlignmentLine(line) || std::string_view("Query").starts_with(line) ||
           std::string_view("Sbjct").starts_with(line);
}

// The line that closes the alignment of the HSP starting at `score`: the first line after its
// last subject line that is neither blank, nor indented (the middle lines of a block), nor an
// alignment line (nor, when cut short, the start of one). The older layout's "  Database:" footer closes it
// too. None while the alignment may go on.
std::size_t alignmentEnd(std::string_view text, std::size_t score)
{
    const std::size_t sbjct = lastLine(text, "\nSbjct");
    if (sbjct == None || sbjct < score)
        return None;
    for (std::size_t at = text.find('\n', sbjct); at != None;) {
        const std::size_t start = at + 1;
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == None ? None : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (end == None ? mayBeAlignmentLine(line) : isAlignmentLine(line))
            return None; // a further block whose subject line was cut
        const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
        if (!blank && (line.front() != ' ' || line.starts_with("  Database:")))
            return start;
        at = end; // npos after the last line
    }
    return None;
}

// BLAST+ closes each query with its own Lambda tables and effective search space: when the
// line of that space is whole after the query's last alignment, the query's figures are whole
// too and stay in the complete part.
std::size_t afterOwnBlock(std::string_view text, std::size_t closing)
{
    const std::size_t space = text.find("\nEffective search space used:", closing - 1);
    if (space == None)
        return None;
    const std::size_t end = text.find('\n', space + 1);
    return end == None ? None : end + 1;
}

// The older layout closes each query with the Lambda tables, the "Matrix:" line and its
// figure lines ("S2: ..."): they are whole when a finished line that is no figure follows.
std::size_t afterMatrixBlock(std::string_view text, std::size_t closing)
{
    const std::size_t matrix = text.find("\nMatrix:", closing - 1);
    if (matrix == None || text.find("\nLambda", closing - 1) > matrix)
        return None;
    for (std::size_t at = text.find('\n', matrix + 1); at != None;) {
        const std::size_t start = at + 1;
        const std::size_t end = text.find('\n', start);
        if (end == None)
            return None;
        const std::string_view line = text.substr(start, end - start);
        const bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
        if (!blank && line.find(':') == std::string_view::npos)
            return start;
        at = end;
    }
    return None;
}

// Where the complete part ends when the query's last HSP is closed by the line at `closing`:
// after the query's own statistics when they are whole, otherwise before them.
std::size_t afterQueryStatistics(std::string_view text, std::size_t closing)
{
    if (const std::size_t end = afterOwnBlock(text, closing); end != None)
        return end;
    if (const std::size_t end = afterMatrixBlock(text, closing); end != None)
        return end;
    return closing;
}

} // namespace

std::int64_t CompletePartEnd(std::string_view tail, std::int64_t tailStart)
{
    const std::size_t query = lastLine(tail, "\nQuery=");
    const std::size_t hit = lastLine(tail, "\n>");
    const std::size_t score = lastLine(tail, "\n Score =");
    const auto later = [](std::size_t a, std::size_t b) { return a != None && (b == None || a > b); };
    std::size_t cut = None;
    if (later(score, hit) && later(score, query)) {
        cut = alignmentEnd(tail, score);
        if (cut != None) {
            cut = afterQueryStatistics(tail, cut);
        } else {
            // The last HSP is incomplete; so is its hit when it has no earlier HSP.
            const std::size_t previous = score > 1 ? lastLine(tail, "\n Score =", score - 2) : None;
            cut = hit != None && (previous == None || previous < hit) ? hit : score;
        }
    } else if (later(hit, query)) {
        cut = hit;
    } else {
        cut = query;
    }
    return cut == None ? -1 : tailStart + static_cast<std::int64_t>(cut);
}

} // namespace sq
