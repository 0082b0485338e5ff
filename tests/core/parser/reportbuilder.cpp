/*
 * Turns the spec structs into report text by nesting calls: BuildReport writes the program and
 * reference lines and then each query through queryText. queryText writes the query header, each
 * hit through hitText, each HSP through hspText, and finally the per-query statistics. Every
 * alignment block comes from alignmentLines, and ExpectedAlignment reuses the same lines, so a
 * test's expected alignment text always matches what the report holds. Layout chooses the label
 * spelling, the "Length" form, the spacing around "=", and whether database figures follow every
 * query or only the last.
 */
#include "reportbuilder.h"

#include <algorithm>

namespace sq::testing {

namespace {

// Counts every character except '-', so "AC-G" gives 3. Positions advance by residues, not by
// columns.
long residues(const std::string& s)
{
    return static_cast<long>(std::count_if(s.begin(), s.end(), [](char c) { return c != '-'; }));
}

std::string padRight(const std::string& s, std::size_t width)
{
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

struct Lines
{
    std::vector<std::string> lines;
};

// The triplets of one HSP, without line breaks.
std::vector<std::string> alignmentLines(const HspSpec& h, Layout layout)
{
    // An empty subject or consensus copies the query, so a spec only has to set the query.
    const std::string subject = h.subject.empty() ? h.query : h.subject;
    const std::string middle = h.middle.empty() ? h.query : h.middle;
    const std::string queryLabel = layout == Layout::Older ? "Query: " : "Query  ";
    const std::string subjectLabel = layout == Layout::Older ? "Sbjct: " : "Sbjct  ";
    std::vector<std::string> out;
    long q = h.queryStart;
    long s = h.subjectStart;
    // Cuts the alignment into chunks of lineWidth columns, and the last chunk may be shorter. For
    // example, 80 columns at width 60 give chunks of 60 and 20.
    for (std::size_t at = 0; at < h.query.size(); at += h.lineWidth) {
        const std::string qPart = h.query.substr(at, h.lineWidth);
        const std::string sPart = subject.substr(at, h.lineWidth);
        const long qEnd = q + residues(qPart) - 1;
        // A falling subject counts down. Starting at 500, 60 residues end at 441, the next line
        // starts at 440, and 20 more residues end at 421.
        const long sEnd = h.subjectFalls ? s - residues(sPart) + 1 : s + residues(sPart) - 1;
        // The wider of the two start numbers plus two spaces sets the gap, so the query, consensus
        // and subject sequences all begin in the same column.
        const std::size_t width = std::max(std::to_string(q).size(), std::to_string(s).size()) + 2;
        out.push_back(queryLabel + padRight(std::to_string(q), width) + qPart + "  " + std::to_string(qEnd));
        out.push_back(std::string(queryLabel.size() + width, ' ') + middle.substr(at, h.lineWidth));
        out.push_back(subjectLabel + padRight(std::to_string(s), width) + sPart + "  " +
                      std::to_string(sEnd));
        // A blank line separates triplets, with none after the last one.
        if (at + h.lineWidth < h.query.size())
            out.emplace_back();
        q = qEnd + 1;
        s = h.subjectFalls ? sEnd - 1 : sEnd + 1;
    }
    return out;
}

std::string hspText(const HspSpec& h, Layout layout)
{
    std::string t = " Score = " + h.score + ", Expect = " + h.expect;
    if (!h.method.empty())
        t += ", Method: " + h.method;
    t += "\n Identities = " + h.identities;
    if (!h.positives.empty())
        t += ", Positives = " + h.positives;
    if (!h.gaps.empty())
        t += ", Gaps = " + h.gaps;
    t += "\n";
    // The older layout writes "Strand = ..." and the newer one writes "Strand=...".
    const std::string eq = layout == Layout::Older ? " = " : "=";
    if (!h.strand.empty())
        t += " Strand" + eq + h.strand + "\n";
    if (!h.frame.empty())
        t += " Frame" + eq + h.frame + "\n";
    t += "\n";
    for (const std::string& line : alignmentLines(h, layout))
        t += line + "\n";
    t += "\n";
    return t;
}

std::string hitText(const HitSpec& hit, Layout layout)
{
    std::string t = ">" + hit.name + "\n";
    // The older layout indents the hit length and puts spaces around "=", while the newer one
    // writes "Length=" flush left.
    t += layout == Layout::Older ? "          Length = " + std::to_string(hit.length) + "\n\n"
                                 : "Length=" + std::to_string(hit.length) + "\n\n";
    for (const HspSpec& h : hit.hsps)
        t += hspText(h, layout);
    return t;
}

// Fixed boilerplate shared by every built report. Its numbers are not tied to the specs' lengths.
const char* const DatabaseHeader = "Database: testdb\n           2 sequences; 1,000 total letters\n\n";
const char* const DatabaseFigures = "  Database: testdb\n    Posted date:  Jan 1, 2024  10:00 AM\n"
                                    "  Number of letters in database: 1,000\n"
                                    "  Number of sequences in database:  2\n\n";
const char* const LambdaTables = "Lambda     K      H\n    1.37    0.711     1.31 \n\nGapped\n"
                                 "Lambda     K      H\n    1.28    0.460     0.850 \n\n";
const char* const MatrixLines = "Matrix: BLOSUM62\nGap Penalties: Existence: 11, Extension: 1\n"
                                "Number of Sequences: 2\n";

std::string queryText(const QuerySpec& q, const ReportSpec& spec, bool last)
{
    std::string t = "Query= " + q.name + "\n";
    // The older layout gives the query length as "(N letters)" followed by the database header.
    // The newer layout writes "Length=N" and keeps the database header at the top of the report.
    if (spec.layout == Layout::Older)
        t += "         (" + std::to_string(q.length) + " letters)\n\n" + DatabaseHeader;
    else
        t += "\nLength=" + std::to_string(q.length) + "\n\n";
    if (!q.roundHeading.empty())
        t += q.roundHeading + "\n\n";
    // A query with no hits still gets its statistics block below.
    if (q.hits.empty())
        t += "\n ***** No hits found ******\n\n";
    for (const HitSpec& hit : q.hits)
        t += hitText(hit, spec.layout);
    // The older layout repeats the database figures, the lambda tables and the matrix lines after
    // every query. The newer one writes the lambda tables and search space after every query, but
    // the database figures and matrix lines only after the last query, and only when
    // finalStatistics is set.
    if (spec.layout == Layout::Older) {
        t += std::string(DatabaseFigures) + LambdaTables + MatrixLines + "\n";
    } else {
        t += std::string(LambdaTables) + "Effective search space used: 1000\n\n";
        if (last && spec.finalStatistics)
            t += std::string(DatabaseFigures) + "\n" + MatrixLines;
    }
    return t;
}

} // namespace

std::string BuildReport(const ReportSpec& spec)
{
    std::string t =
        spec.program + (spec.layout == Layout::Older ? " 2.2.1 [Apr-13-2001]\n\n" : " 2.12.0+\n\n\n");
    t += "Reference: Altschul et al. (1997)\n\n";
    if (spec.layout == Layout::Newer)
        t += std::string("\n") + DatabaseHeader;
    for (std::size_t i = 0; i < spec.queries.size(); ++i)
        t += queryText(spec.queries[i], spec, i + 1 == spec.queries.size());
    return t;
}

// Joins the lines with CR LF and adds none after the last line. The blank line between triplets
// therefore appears as two CR LF pairs in a row.
std::string ExpectedAlignment(const HspSpec& hsp, Layout layout)
{
    std::string t;
    for (const std::string& line : alignmentLines(hsp, layout)) {
        if (!t.empty())
            t += "\r\n";
        t += line;
    }
    return t;
}

} // namespace sq::testing
