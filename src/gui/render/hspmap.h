#pragma once
// The small map of one HSP in its row report: the query and the subject as two rulers of their
// lengths, each with the aligned span marked in the HSP's bit-score colour (reverse spans
// carry the reverse mark of the graphic summary).

#include "core/grid/gridtypes.h"

#include <QImage>

namespace sq {

class GridTable;

// The map of a row at a width in logical pixels, drawn at twice screen resolution; a null
// image when the row has no readable lengths and positions (a Statistics row, say).
[[nodiscard]] QImage HspMapImage(const GridTable& table, RowId row, int width = 480);

} // namespace sq
