#pragma once
// The best hit of each query in a results table: for every query, the subject whose best HSP
// has the highest bit score (ties go to the lower expect, then to the earlier row of the
// report), among the shown rows. The check command marks all shown rows of that subject.

#include "core/grid/gridtypes.h"

#include <cstddef>
#include <vector>

namespace sq {

class GridTable;

// The query cell each stored row belongs to: a row whose query cell is empty (the parse left
// repeated query names out) belongs to the last row before it, in report order, that names
// one. Empty when every row names its query. queryColumn is a display column.
[[nodiscard]] std::vector<RowId> QueryOwnerRows(const GridTable& table, int queryColumn);

// Whether the table has the columns the best hits are found by (Query, Subject, and a score).
[[nodiscard]] bool HasBestHitColumns(const GridTable& table);

// The shown rows of each query's best subject, in display order.
[[nodiscard]] std::vector<RowId> BestHitRows(const GridTable& table);

// Checks BestHitRows; returns how many rows it checked (rows already checked included).
std::size_t CheckBestHits(GridTable& table);

} // namespace sq
