#pragma once
// Test support for workbooks: a table source built from functions, and two independent
// readers of what was written: python3-xlrd (cells, types, formats) and LibreOffice
// (converted to CSV, one file per worksheet).

#include "core/export/tablesource.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sq::xlstest {

struct TestCell
{
    TestCell(std::string bytes = {}, std::optional<double> value = {}, std::string utf8 = {})
        : text(std::move(bytes)), number(value), shown(std::move(utf8))
    {
    }
    std::string text;             // bytes as the grid holds them
    std::optional<double> number; // the number the grid compares, if any
    std::string shown;            // the text as UTF-8 when it differs from `text` (Latin-1 bytes)
    [[nodiscard]] const std::string& expected() const { return shown.empty() ? text : shown; }
};

// A table whose cells and looks come from functions.
class TestSource final : public TableSource
{
public:
    using Cells = std::function<TestCell(std::size_t row, int column)>;
    using Looks = std::function<CellLook(std::size_t row, int column)>;

    TestSource(std::size_t rows, int columns, Cells cells, Looks looks = {});
    // A table from its rows, the caption row first.
    static TestSource FromRows(std::vector<std::vector<TestCell>> rows, Looks looks = {});

    [[nodiscard]] std::size_t rowCount() const override { return m_rows; }
    [[nodiscard]] int columnCount() const override { return m_columns; }
    [[nodiscard]] std::string_view text(std::size_t row, int column, std::string& scratch) const override;
    [[nodiscard]] std::optional<double> number(std::size_t row, int column) const override;
    [[nodiscard]] CellLook look(std::size_t row, int column) const override;
    [[nodiscard]] int columnWidth(int column) const override { return 60 + 10 * column; }

    [[nodiscard]] TestCell cell(std::size_t row, int column) const { return m_cells(row, column); }

private:
    std::size_t m_rows;
    int m_columns;
    Cells m_cells;
    Looks m_looks;
};

struct XlrdCell
{
    char type = 'e';  // 's' text, 'n' number, 'b' blank
    std::string text; // UTF-8
    double number = 0;
};

struct XlrdLook
{
    std::string font;
    int twips = 0;
    bool bold = false;
    bool italic = false;
    std::string fontColour; // "rrggbb" or "none"
    int pattern = 0;
    std::string fillColour;
    int horizontal = 0; // 1 left, 2 centre, 3 right
    int vertical = 0;   // 0 top, 1 middle, 2 bottom
};

using CellKey = std::tuple<std::size_t, std::size_t, int>; // sheet, row, column

struct XlrdBook
{
    std::string error; // empty when xlrd read the file
    std::vector<std::string> sheetNames;
    std::vector<std::size_t> sheetRows;
    std::map<CellKey, XlrdCell> cells; // text and number cells (and blank ones with looks)
    std::map<CellKey, XlrdLook> looks; // with looks only
};

[[nodiscard]] bool HaveXlrd();
[[nodiscard]] bool HaveLibreOffice();
[[nodiscard]] XlrdBook ReadWithXlrd(const std::string& path, bool looks);
// The workbook's stream as xlrd's compound file reader finds it, checked against the bytes
// i % 251; returns "" when they match, else what differs.
[[nodiscard]] std::string CheckStreamWithXlrd(const std::string& path, std::size_t size);
// The positions a workbook keeps for quick lookups (sheet list, sheet and block indexes,
// string index) point where they should; returns "" when they do, else what is wrong.
[[nodiscard]] std::string CheckIndexesWithXlrd(const std::string& path);

// Converts the workbooks into CSV files, <name>-<sheet>.csv in outDir, in one LibreOffice run.
[[nodiscard]] bool ConvertWithLibreOffice(const std::vector<std::string>& workbooks,
                                          const std::string& outDir);
[[nodiscard]] std::vector<std::vector<std::string>> ReadCsvFile(const std::string& path);

// A fresh folder for this test program's files.
[[nodiscard]] std::string TestFolder(const std::string& name);

} // namespace sq::xlstest
