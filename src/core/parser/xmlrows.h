#pragma once
// Turns the values of a BLAST XML report into the parse record, rows and statistics, through
// the steps the text parser takes for the same parts of a text report.

#include "core/parser/xmlfields.h"

#include <cstdint>

namespace sq {

struct ParseContext;

// What the row builder knows about the report as a whole.
struct XmlReportKind
{
    bool olderProgram = false; // blastall and its kin: whole identifier lists, "blastn matrix:1 -3"
    bool rounds = false;       // PSI-BLAST: iteration numbers are rounds of one query
    bool methodColumn = false; // the text report of the search writes each HSP's "Method" line
};

// Creates the record from the program, version and database values. Answers 0 or 1 (failed,
// said so).
std::uint8_t StartXmlReport(ParseContext& ctx, const XmlValues& values, XmlReportKind& kind);
// A query (an iteration): its name, length, number and round.
std::uint8_t StartXmlQuery(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind);
// A hit: the subject's name and length.
std::uint8_t StartXmlHit(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind);
// An HSP: a row, kept or dropped as the text parser keeps or drops it.
std::uint8_t AddXmlHsp(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind);
// The end of a query: its statistics, when it kept a row.
void FinishXmlQuery(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind);

} // namespace sq
