#pragma once
// The writers of the text formats behind WriteTable: each streams the source, row by row,
// into an open export file whose lines end with CR LF. They stop at the file's first failure;
// the caller finishes the file and reports it.

#include "core/export/exportfile.h"
#include "core/export/tablesource.h"

namespace sq {

// A text table: every column as wide as its longest text (cut at its first line break) plus
// one blank, each cell placed by its horizontal alignment.
void WriteTextTable(const TableSource& source, ExportFile& out);

// CSV with the separator: every field between double quotes, inner quotes doubled, CR LF in a
// field turned into LF; a caption or free-text cell (not a number) that a spreadsheet would
// run as a formula gets a leading apostrophe.
void WriteCsvTable(const TableSource& source, char separator, ExportFile& out);

// XML in ISO-8859-1: one Blast_Alignment element per row, one element per non-empty cell
// named after its column's caption.
void WriteXmlTable(const TableSource& source, ExportFile& out);

// An HTML page (ASCII, every other character a reference) holding the table, with one style
// rule per distinct cell look; alignments, aligned sequences and any text with line breaks or
// runs of blanks keep them, in a monospaced font.
void WriteHtmlTable(const TableSource& source, ExportFile& out);

} // namespace sq
