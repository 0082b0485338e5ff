#pragma once
// Fixtures the .xls and .xlsx workbook tests share: the grouped grid of looks, the long table,
// and the checks that a reader's cells or LibreOffice's CSV of a sheet hold the source.

#include "core/export/tablesource.h"
#include "core/export/tablewriters.h"
#include "core/platform/expected.h"
#include "xlsreaders.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sq::xlstest {

[[nodiscard]] std::string Repeat(std::string_view text, std::size_t times);
[[nodiscard]] bool IsNumber(const TestCell& cell);
// "rrggbb", as the readers give colours.
[[nodiscard]] std::string Hex(Rgb colour);

inline constexpr Rgb CaptionColour{212, 208, 200};
inline constexpr Rgb RowNumberColour{236, 233, 216};
extern const std::vector<Rgb> GroupColours;

// Three rows per group; column 3 is italic blue, top-aligned, in another font.
[[nodiscard]] CellLook GroupedLook(std::size_t row, int column);
// The grouped grid: row numbers, a query per group, numeric scores, notes; a blank cell in
// row 5.
[[nodiscard]] TestSource GroupedGrid(const TestSource::Looks& looks = GroupedLook);
// Every cell of the grid, blank ones too, has the look the reader read on the first sheet.
void ExpectLooksRead(const TestSource& grid, const XlrdBook& book);

// A caption row and the data rows: row number, query, hit, score. The row numbers are numeric
// cells when numberedRows, else texts.
[[nodiscard]] TestSource LongTable(std::size_t dataRows, bool numberedRows);

// Tallies of a reader's cells against the source.
struct CellTally
{
    std::size_t mismatches = 0;
    std::size_t written = 0; // the source's non-blank cells compared
};

// Compares the cells the reader read on one sheet with the source rows the sheet shows: the
// caption row, then source rows firstRow + 1, firstRow + 2 ...; reports the first mismatches.
void TallySheet(const TestSource& source, const XlrdBook& book, std::size_t sheet, std::size_t firstRow,
                CellTally& tally);
// No mismatch, and the reader read no cell beyond those compared.
void ExpectTallyMatches(const XlrdBook& book, const CellTally& tally);

// LibreOffice's CSV of a sheet holds the source's values: texts as they are, numbers as
// numbers; the sheet shows sheetRows rows, mapped as by TallySheet.
void ExpectCsvHoldsSheet(const TestSource& source, const std::string& path, std::size_t sheetRows,
                         std::size_t firstRow);

struct Written
{
    std::string path;
    WriteReport report;
};

using WorkbookWriter = Expected<WriteReport> (*)(const TableSource&, const std::string&, bool);

// Writes the workbook into the test folder, failing the test when the writer fails.
[[nodiscard]] Written WriteOrFail(WorkbookWriter write, const TestSource& source, const std::string& folder,
                                  const std::string& fileName, bool withLooks);

// Writing a one-cell workbook into a missing folder, onto a folder and onto a device that takes
// no byte fails with the error number and names the file.
void ExpectFailuresCarryTheErrorNumber(WorkbookWriter write, const std::string& folder,
                                       const std::string& extension);

// How one workbook format is written and checked, for ExpectBothReadersRead.
struct WorkbookCheck
{
    std::function<Written(const TestSource&, const std::string& folder, const std::string& name,
                          bool withLooks)>
        write;
    std::function<std::size_t(const TestSource&)> sheets;
    // The format's own reader reads the source back from the workbook.
    std::function<void(const TestSource&, const std::string& path)> readBack;
    // LibreOffice's CSV files <csvBase>-<sheet>.csv hold the source.
    std::function<void(const TestSource&, const std::string& csvBase)> readCsv;
};

using NamedSources = std::vector<std::pair<std::string, const TestSource*>>;

// Writes each source plain and with looks (only plain when it is long: the readers are slow on
// long tables), reads every workbook back with the format's reader, then converts them all in
// one LibreOffice run and checks the CSV files.
void ExpectBothReadersRead(const WorkbookCheck& check, const NamedSources& sources,
                           const std::string& folder);

} // namespace sq::xlstest
