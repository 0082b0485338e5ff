#include "core/grid/gridtexts.h"

#include "core/base/csvcell.h"
#include "core/grid/asciitext.h"
#include "core/grid/fastarecord.h"
#include "core/grid/gridtable.h"

#include <algorithm>
#include <optional>

namespace sq {
namespace {

constexpr std::size_t RowKeyCellLength = 100;

// A cell as it goes into a copied block. A cell with line breaks goes in double quotes with its
// line breaks as single LFs (inner quotes doubled), so that a spreadsheet pastes it as one cell.
std::string blockCell(std::string_view text)
{
    std::string cell = text.find("</") != std::string_view::npos ? RemoveMarkupTags(text) : std::string(text);
    if (cell.find('\r') == std::string::npos)
        return cell;
    std::string quoted;
    AppendCsvCell(quoted, cell, CsvLineBreaks::CarriageReturnsAsLf, CsvGuard::None);
    return quoted;
}

// The selection's bounding rectangle over the shown data rows and data columns.
std::optional<CellRange> selectedBlock(const GridTable& grid)
{
    std::optional<CellRange> block;
    for (const CellRange& range : grid.effectiveSelection()) {
        const CellRange clipped{std::max<std::size_t>(range.top, 1),
                                std::min(range.bottom, grid.shownRowCount()), std::max(range.left, 1),
                                std::min(range.right, grid.columnCount() - 1)};
        if (clipped.top > clipped.bottom || clipped.left > clipped.right)
            continue;
        if (!block) {
            block = clipped;
            continue;
        }
        block->top = std::min(block->top, clipped.top);
        block->bottom = std::max(block->bottom, clipped.bottom);
        block->left = std::min(block->left, clipped.left);
        block->right = std::max(block->right, clipped.right);
    }
    return block;
}

// The FASTA records of one sequence column; stops at the first record when only asked whether
// there is one.
std::string fastaOfColumn(const GridTable& grid, int column, bool firstOnly)
{
    // Only the rows between the first and the last range that covers the column can count.
    std::size_t top = grid.shownRowCount() + 1;
    std::size_t bottom = 0;
    for (const CellRange& range : grid.effectiveSelection()) {
        if (column < range.left || column > range.right)
            continue;
        top = std::min(top, std::max<std::size_t>(range.top, 1));
        bottom = std::max(bottom, std::min(range.bottom, grid.shownRowCount()));
    }
    std::string text;
    for (std::size_t i = top - 1; i < bottom; ++i) {
        const RowId row = grid.shownRow(i);
        const std::string_view sequence = grid.cellText(row, column);
        if (sequence.empty() || !grid.isSelected(i + 1, column))
            continue;
        AppendFastaRecord(text, grid, row, sequence, FastaHeaderCells::AsTheyStand);
        if (firstOnly)
            break;
    }
    return text;
}

std::string fasta(const GridTable& grid, bool firstOnly)
{
    for (int c = 1; c < grid.columnCount(); ++c) {
        if (!IsSequenceColumn(grid.caption(c)))
            continue;
        std::string text = fastaOfColumn(grid, c, firstOnly);
        if (!text.empty())
            return text;
    }
    return {};
}

} // namespace

std::string CopyBlockText(const GridTable& grid)
{
    const std::optional<CellRange> block = selectedBlock(grid);
    if (!block)
        return {};
    const bool lineEnds = block->bottom > block->top;
    std::string text;
    for (std::size_t r = block->top; r <= block->bottom; ++r) {
        const RowId row = grid.shownRow(r - 1);
        for (int c = block->left; c <= block->right; ++c) {
            if (c > block->left)
                text.push_back('\t');
            text.append(blockCell(grid.cellText(row, c)));
        }
        if (lineEnds)
            text.append("\r\n");
    }
    return text;
}

bool IsSequenceColumn(std::string_view caption)
{
    constexpr std::string_view Marker = "ALIGNED SEQUENCE";
    return UpperAsciiCopy(caption).find(Marker) != std::string::npos;
}

std::string FastaText(const GridTable& grid)
{
    return fasta(grid, false);
}

bool HasFastaSelection(const GridTable& grid)
{
    return !fasta(grid, true).empty();
}

std::string RowKey(const GridTable& grid, RowId row)
{
    std::string key;
    for (int c = 1; c < grid.columnCount(); ++c) {
        const std::string_view text = grid.cellText(row, c);
        key.append(text.substr(0, std::min(text.size(), RowKeyCellLength)));
    }
    return key;
}

} // namespace sq
