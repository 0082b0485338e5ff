#pragma once
// Loading a parse record into a new results window: the Statistics grid, the Parsed Blast grid
// (the record's rows, or the table built from them while the parse ran), the filter and
// sort-and-group lists, the initial sort and grouping, and the summary. The tables themselves
// are built by the core builders the batch command uses too; this is their window side.

#include "core/grid/gridtable.h"
#include "core/grid/parsedgridbuilder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sq {

// The sink a parse hands its rows to while it runs, when the window's table is to be built as
// they come (see LoadParsedTable's prepared table).
using ParsedTableBuilder = ParsedGridBuilder;

struct ParseRecord;

// Opens a results window that holds the parse record; returns 1. The Parsed Blast grid shows
// the prepared table when one is given (built while the parse ran), otherwise the table built
// from the record's rows. The window's title names reportFile, or the file the record was read
// from when none is given (an HTML report is read from a text copy and named as the user's file).
int LoadParsedTable(std::shared_ptr<ParseRecord> record, std::unique_ptr<GridTable> prepared = nullptr,
                    const std::string& reportFile = {});

// Fills the Statistics page of the window in a slot from a parse record; returns 1.
int LoadStatistics(int slot, const ParseRecord& record);

} // namespace sq
