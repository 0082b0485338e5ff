#include "core/export/xlsxworkbook.h"

#include "core/export/xlstext.h"
#include "core/export/xlsxformats.h"
#include "core/export/xlsxtext.h"
#include "core/platform/safefile.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <optional>

namespace sq {
namespace {

constexpr int MaxColumns = LXW_COL_MAX;

struct WorkbookFree
{
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookFree>;

Failure libraryFailure(lxw_error error, const std::string& what, const std::string& path, int code = 0)
{
    return Failure{code, what + " (" + lxw_strerror(error) + "): " + path};
}

// Writes the table's cells into the workbook's worksheets, row by row.
class SheetFiller
{
public:
    SheetFiller(lxw_workbook* workbook, const TableSource& source, bool withLooks)
        : m_source(source), m_withLooks(withLooks), m_formats(workbook, source.columnCount())
    {
    }

    // Starts a worksheet: the grid's column widths and the caption row frozen on top.
    [[nodiscard]] lxw_error startSheet(lxw_worksheet* sheet)
    {
        m_sheet = sheet;
        for (int column = 0; column < m_source.columnCount(); ++column) {
            const auto index = static_cast<lxw_col_t>(column);
            if (const lxw_error error =
                    worksheet_set_column_pixels(sheet, index, index, m_source.columnWidth(column), nullptr))
                return error;
        }
        worksheet_freeze_panes(sheet, 1, 0);
        return LXW_NO_ERROR;
    }

    // Writes the source row as row sheetRow of the current worksheet.
    [[nodiscard]] lxw_error writeRow(std::size_t row, lxw_row_t sheetRow)
    {
        for (int column = 0; column < m_source.columnCount(); ++column)
            if (const lxw_error error = writeCell(row, column, sheetRow))
                return error;
        return LXW_NO_ERROR;
    }

    [[nodiscard]] std::size_t cutCells() const noexcept { return m_cutCells; }

private:
    lxw_error writeCell(std::size_t row, int column, lxw_row_t sheetRow)
    {
        lxw_format* format = nullptr;
        if (m_withLooks) {
            format = m_formats.format(column, m_source.look(row, column));
            if (format == nullptr)
                return LXW_ERROR_MEMORY_MALLOC_FAILED;
        }
        const auto col = static_cast<lxw_col_t>(column);
        if (const std::optional<double> number = m_source.number(row, column);
            number && std::isfinite(*number))
            return worksheet_write_number(m_sheet, sheetRow, col, *number, format);
        const std::string_view text = m_source.text(row, column, m_scratch);
        if (text.empty())
            return format != nullptr ? worksheet_write_blank(m_sheet, sheetRow, col, format) : LXW_NO_ERROR;
        if (EncodeXlsxText(text, MaxCellChars, m_text))
            ++m_cutCells;
        return worksheet_write_string(m_sheet, sheetRow, col, m_text.c_str(), format);
    }

    const TableSource& m_source;
    bool m_withLooks;
    XlsxFormats m_formats;
    lxw_worksheet* m_sheet = nullptr;
    std::string m_scratch;
    std::string m_text;
    std::size_t m_cutCells = 0;
};

// Fills the workbook; answers the failure, if any.
std::optional<Failure> FillWorkbook(lxw_workbook* workbook, const TableSource& source, bool withLooks,
                                    WriteReport& report, const std::string& path)
{
    SheetFiller filler(workbook, source, withLooks);
    for (std::size_t i = 0; i < report.sheets; ++i) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        if (sheet == nullptr)
            return Failure{0, "Could not start worksheet " + std::to_string(i + 1) + ": " + path};
        if (const lxw_error error = filler.startSheet(sheet))
            return libraryFailure(error, "Worksheet " + std::to_string(i + 1), path);
        if (source.rowCount() == 0)
            break;
        if (const lxw_error error = filler.writeRow(0, 0))
            return libraryFailure(error, "Caption row", path);
        const std::size_t first = 1 + i * XlsxDataRowsPerSheet;
        const std::size_t rows = std::min(XlsxDataRowsPerSheet, report.dataRows - (first - 1));
        for (std::size_t k = 0; k < rows; ++k)
            if (const lxw_error error = filler.writeRow(first + k, static_cast<lxw_row_t>(k + 1)))
                return libraryFailure(error, "Row " + std::to_string(first + k), path);
    }
    report.cutCells = filler.cutCells();
    return std::nullopt;
}

// Writes the workbook's file; the library writes it only here, all at once. A worksheet
// part over 4 GB needs the ZIP64 extensions, which some readers are strict about, so they are
// used only when needed: then needZip64 is set and nothing is written.
std::optional<Failure> CloseWorkbook(WorkbookPtr workbook, const std::string& path, bool& needZip64)
{
    errno = 0;
    const lxw_error error = workbook_close(workbook.release()); // frees the workbook in any case
    const int code = errno;
    if (error == LXW_NO_ERROR)
        return std::nullopt;
    needZip64 = error == LXW_ERROR_ZIP_BAD_ZIP_FILE;
    const bool system = error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
                        error == LXW_ERROR_ZIP_FILE_OPERATION || error == LXW_ERROR_ZIP_CLOSE ||
                        error == LXW_ERROR_ZIP_FILE_ADD;
    return libraryFailure(error, "Writing the workbook failed", path, system ? code : 0);
}

// Writes the workbook into file (under its temporary name); messages name its final path.
std::optional<Failure> WriteOnce(const TableSource& source, const SafeFile& file, bool withLooks, bool zip64,
                                 WriteReport& report, bool& needZip64)
{
    const std::string& path = file.path();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = zip64 ? LXW_TRUE : LXW_FALSE;
    errno = 0;
    WorkbookPtr workbook(workbook_new_opt(file.writingPath().c_str(), &options));
    if (!workbook)
        return Failure{errno, "Could not start the workbook: " + path};
    if (std::optional<Failure> failure = FillWorkbook(workbook.get(), source, withLooks, report, path))
        return failure;
    return CloseWorkbook(std::move(workbook), path, needZip64);
}

} // namespace

Expected<WriteReport> WriteXlsxWorkbook(const TableSource& source, const std::string& path, bool withLooks)
{
    const int columns = source.columnCount();
    if (columns > MaxColumns)
        return Failure{0, "A worksheet holds at most " + std::to_string(MaxColumns) +
                              " columns; the table has " + std::to_string(columns)};
    WriteReport report;
    report.dataRows = source.rowCount() > 0 ? source.rowCount() - 1 : 0;
    report.sheets =
        std::max<std::size_t>(1, (report.dataRows + XlsxDataRowsPerSheet - 1) / XlsxDataRowsPerSheet);

    // The file exists under its temporary name before the library opens it by that name, so
    // that a path that cannot be written fails at once with its error number.
    SafeFile file(path);
    if (const int error = file.create(); error != 0)
        return Failure{error, "Rewrite: " + path};
    bool needZip64 = false;
    std::optional<Failure> failure = WriteOnce(source, file, withLooks, false, report, needZip64);
    if (failure && needZip64)
        failure = WriteOnce(source, file, withLooks, true, report, needZip64);
    if (failure)
        return *failure;
    if (const int error = file.commit(); error != 0)
        return Failure{error, "CloseFile: " + path};
    return report;
}

} // namespace sq
