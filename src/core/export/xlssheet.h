#pragma once
// One worksheet of a workbook stream: the caption row, then a run of data rows, written in
// blocks of 32 rows (row records, their cells, and the block's index record) so that readers
// can find a row without reading the rows before it.

#include "core/export/tablesource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class CompoundFileWriter;
class SharedStrings;
class XlsFormats;

// What a cell holds in a workbook: a number where the grid compares the cell as a finite
// number, else its text; a cell without text is blank.
struct XlsCell
{
    enum class Kind
    {
        Blank,
        Number,
        Text
    };
    Kind kind = Kind::Blank;
    double number = 0;
    std::string_view text;
};

[[nodiscard]] XlsCell ReadXlsCell(const TableSource& source, std::size_t row, int column,
                                  std::string& scratch);

// The most rows a worksheet holds.
inline constexpr std::size_t MaxSheetRows = 65536;

class XlsSheetWriter
{
public:
    XlsSheetWriter(CompoundFileWriter& out, const TableSource& source, const SharedStrings& strings,
                   XlsFormats& formats, bool withLooks);

    // Writes a worksheet holding the caption row and `count` data rows from data row `first`
    // (1-based source rows). The first worksheet is the one shown when the workbook opens.
    void write(std::size_t first, std::size_t count, bool shown);

private:
    struct RowCells
    {
        std::size_t firstCell = 0; // offset of its first cell record in m_cells
        bool hasCells = false;
        int firstColumn = 0;
        int endColumn = 0;
    };

    [[nodiscard]] std::uint64_t writeIndex(std::size_t rows, std::size_t blocks);
    void writeColumns(std::size_t rows);
    void writeBlock(std::size_t sheetRow, std::size_t rows, std::size_t first);
    void appendCells(std::size_t sheetRow, std::size_t sourceRow);
    void appendCell(std::size_t sheetRow, int column, const XlsCell& cell, std::uint16_t format);
    void writeRows(std::size_t sheetRow);
    void writeBlockIndex(std::uint64_t rowsStart);
    void writeWindow(bool shown);

    CompoundFileWriter& m_out;
    const TableSource& m_source;
    const SharedStrings& m_strings;
    XlsFormats& m_formats;
    bool m_withLooks;
    int m_columns;
    std::string m_scratch;
    std::vector<unsigned char> m_cells;        // cell records of the current block
    std::vector<RowCells> m_rows;              // rows of the current block
    std::vector<std::uint32_t> m_blockIndexes; // positions of the blocks' index records
};

} // namespace sq
