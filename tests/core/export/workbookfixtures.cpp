/*
 * Shared checks for the workbook tests: they build fixed test tables, write them through a
 * format's writer, and compare what readers and LibreOffice read back with the source. A test
 * writes with WriteOrFail or a WorkbookCheck's write, then reads the file with xlrd or converts it
 * to CSV. Source rows map onto sheet rows the same way in both checks: sheet row 0 is the caption,
 * and sheet row r is source row firstRow + r. ExpectBothReadersRead chains these steps and depends
 * on writing and reading the workbooks in the same order.
 */
#include "workbookfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace sq::xlstest {

// Reserving the final size up front means the loop never reallocates. Zero times, or an empty
// text, gives an empty string.
std::string Repeat(std::string_view text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// Counts as a number only when a value is present and finite, so NaN and infinities are compared
// as text.
bool IsNumber(const TestCell& cell)
{
    return cell.number && std::isfinite(*cell.number);
}

std::string Hex(Rgb colour)
{
    // Six hex digits plus the terminating null fit in eight bytes, so the output is never cut
    // short.
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// Indexed by group, so each entry colours three consecutive data rows. The White group is left
// unfilled by the writers, which ExpectLooksRead checks.
const std::vector<Rgb> GroupColours = {{200, 230, 255}, {255, 220, 180}, White, {210, 255, 210}};

CellLook GroupedLook(std::size_t row, int column)
{
    CellLook look;
    if (row == 0) {
        look.bold = true;
        look.background = CaptionColour;
        look.horizontal = HorizontalAlign::Centre;
        return look;
    }
    // Row 1 to 3 give (row - 1) / 3 = 0 and row 4 gives 1. Rows 10 to 12 fall in group 3, the last
    // entry, which is why GroupedGrid has 1 + 3 * GroupColours.size() rows. Row-number and score
    // columns are right-aligned, the rest left.
    look.background = column == 0 ? RowNumberColour : GroupColours[(row - 1) / 3];
    look.horizontal = column == 0 || column == 2 ? HorizontalAlign::Right : HorizontalAlign::Left;
    if (column == 3) {
        look.italic = true;
        look.text = Rgb{0, 0, 255};
        look.vertical = VerticalAlign::Top;
        look.points = 10;
        look.fontName = "Courier New";
    }
    return look;
}

TestSource GroupedGrid(const TestSource::Looks& looks)
{
    // Thirteen rows and four columns: a caption row, then three rows for each group colour.
    return TestSource(
        1 + 3 * GroupColours.size(), 4,
        [](std::size_t row, int column) -> TestCell {
            if (row == 0)
                return {
                    std::vector<std::string>{"", "Query", "Score", "Note"}[static_cast<std::size_t>(column)]};
            if (column == 0)
                return {std::to_string(row)};
            // Scores are numeric cells whose text is the same value, e.g. row 4 gives "40" and
            // 40.0.
            if (column == 2)
                return {std::to_string(row * 10), static_cast<double>(row * 10)};
            // The only blank cell in the grid. ExpectLooksRead relies on it to prove that blank
            // cells keep their look.
            if (row == 5 && column == 3)
                return {};
            // The query text changes once per group, e.g. rows 4 to 6 read "query 1".
            return {column == 1 ? "query " + std::to_string((row - 1) / 3) : "note"};
        },
        looks);
}

void ExpectLooksRead(const TestSource& grid, const XlrdBook& book)
{
    for (std::size_t row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            const CellLook want = grid.look(row, column);
            // Looks are looked up on sheet 0 only, keyed by sheet, row and column.
            const auto found = book.looks.find({0, row, column});
            ASSERT_NE(found, book.looks.end()); // blank cells keep their look too
            const XlrdLook& got = found->second;
            EXPECT_EQ(got.font, want.fontName);
            // The reader gives font height in twips, twenty per point, so a 10-point font must
            // read as 200.
            EXPECT_EQ(got.twips, want.points * 20);
            EXPECT_EQ(got.bold, want.bold);
            EXPECT_EQ(got.italic, want.italic);
            EXPECT_EQ(got.fontColour, Hex(want.text));
            // White is left unfilled, so the cell keeps its grid lines.
            EXPECT_EQ(got.pattern, want.background == White ? 0 : 1);
            if (want.background != White) {
                EXPECT_EQ(got.fillColour, Hex(want.background));
            }
            // Expected alignment codes as the reader reports them: Left 1, Centre 2, anything else
            // 3. Vertical below is Top 0, Middle 1, anything else 2.
            EXPECT_EQ(got.horizontal, want.horizontal == HorizontalAlign::Left     ? 1
                                      : want.horizontal == HorizontalAlign::Centre ? 2
                                                                                   : 3);
            EXPECT_EQ(got.vertical, want.vertical == VerticalAlign::Top      ? 0
                                    : want.vertical == VerticalAlign::Middle ? 1
                                                                             : 2);
        }
    }
}

TestSource LongTable(std::size_t dataRows, bool numberedRows)
{
    // Row 0 is the caption and data rows 1 to dataRows follow, so the table has dataRows + 1 rows.
    return TestSource(dataRows + 1, 4, [numberedRows](std::size_t row, int column) -> TestCell {
        if (row == 0)
            return {std::vector<std::string>{"", "Query", "Hit", "Score"}[static_cast<std::size_t>(column)]};
        switch (column) {
        case 0:
            return numberedRows ? TestCell{std::to_string(row), static_cast<double>(row)}
                                : TestCell{std::to_string(row)};
        case 1:
            // Query texts repeat every 97 rows, e.g. rows 1 and 98 both read "query 1".
            return {"query " + std::to_string(row % 97)};
        case 2:
            return {"hit " + std::to_string(row)};
        default:
            // Scores carry a fractional part, e.g. row 3 gives "3.5" and 3.5, so integer-only
            // number handling would show up.
            return {std::to_string(row) + ".5", static_cast<double>(row) + 0.5};
        }
    });
}

void TallySheet(const TestSource& source, const XlrdBook& book, std::size_t sheet, std::size_t firstRow,
                CellTally& tally)
{
    // Walks as many rows as the reader found on this sheet, not as many as the source has. A sheet
    // that is too short or too long shows only through ExpectTallyMatches.
    for (std::size_t row = 0; row < book.sheetRows[sheet]; ++row) {
        for (int column = 0; column < source.columnCount(); ++column) {
            // Sheet row 0 is always the caption. Otherwise sheet row r is source row firstRow + r,
            // e.g. firstRow 100 puts sheet row 1 at source row 101.
            const TestCell cell = source.cell(row == 0 ? 0 : firstRow + row, column);
            const auto found = book.cells.find({sheet, row, column});
            const bool blank = !IsNumber(cell) && cell.text.empty();
            tally.written += blank ? 0 : 1;
            // A blank source cell matches when the reader has no cell there or a blank one. A
            // number needs a numeric cell with the exact value, and a text needs a text cell equal
            // to cell.expected().
            const bool same = blank ? found == book.cells.end() || found->second.type == 'b'
                              : found == book.cells.end() ? false
                              : IsNumber(cell)
                                  ? found->second.type == 'n' && found->second.number == *cell.number
                                  : found->second.type == 's' && found->second.text == cell.expected();
            // Every mismatch is counted, but only the first five across the whole tally are
            // reported, so a broken sheet does not flood the log.
            if (!same && ++tally.mismatches <= 5)
                ADD_FAILURE() << "sheet " << sheet << " row " << row << " column " << column
                              << ": expected \"" << cell.expected().substr(0, 80) << "\", read "
                              << (found == book.cells.end() ? std::string("nothing")
                                                            : found->second.type + std::string(" \"") +
                                                                  found->second.text.substr(0, 80) + "\"");
        }
    }
}

void ExpectTallyMatches(const XlrdBook& book, const CellTally& tally)
{
    std::size_t read = 0;
    // Counts every non-blank cell on all sheets. It equals tally.written only when TallySheet ran
    // over every sheet into the same tally.
    for (const auto& [key, cell] : book.cells)
        read += cell.type == 'b' ? 0 : 1;
    EXPECT_EQ(tally.mismatches, 0u);
    EXPECT_EQ(read, tally.written);
}

void ExpectCsvHoldsSheet(const TestSource& source, const std::string& path, std::size_t sheetRows,
                         std::size_t firstRow)
{
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    auto rows = ReadCsvFile(path);
    // LibreOffice writes a single empty line for an empty sheet, which parses as one row holding
    // one empty field.
    if (rows.size() == 1 && rows.front().size() == 1 && rows.front().front().empty())
        rows.clear(); // an empty sheet converts to one empty line
    ASSERT_EQ(rows.size(), sheetRows) << path;
    std::size_t mismatches = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < source.columnCount(); ++column) {
            const TestCell cell = source.cell(row == 0 ? 0 : firstRow + row, column);
            const auto index = static_cast<std::size_t>(column);
            // A row with fewer fields than the source has columns reads the missing ones as empty.
            const std::string field = index < rows[row].size() ? rows[row][index] : std::string();
            bool same = field == cell.expected();
            if (IsNumber(cell)) {
                const double read = std::strtod(field.c_str(), nullptr);
                // Numbers are compared with a relative tolerance of 1e-9, but at least 1e-9
                // absolute, e.g. 1e6 allows 0.001. This lets CSV rounding pass where the exact
                // text check above failed.
                same = std::abs(read - *cell.number) <= 1e-9 * std::max(1.0, std::abs(*cell.number));
            }
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << path << " row " << row << " column " << column << ": expected \""
                              << cell.expected().substr(0, 80) << "\", read \"" << field.substr(0, 80)
                              << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

void ExpectFailuresCarryTheErrorNumber(WorkbookWriter write, const std::string& folder,
                                       const std::string& extension)
{
    const TestSource tiny = TestSource::FromRows({{{"only"}}});
    struct Case
    {
        std::string path;
        int code;
    };
    // Writing under a subfolder that does not exist must fail with ENOENT, and writing onto the
    // folder itself with EISDIR.
    std::vector<Case> cases = {{folder + "/missing/out." + extension, ENOENT}, {folder, EISDIR}};
    // A device that takes no byte: the failure comes from writing, not from creating.
    if (std::filesystem::is_character_file("/dev/full"))
        cases.push_back({"/dev/full", ENOSPC});
    // Each case must fail, carry the expected error number and mention the path in its message.
    for (const Case& c : cases) {
        const Expected<WriteReport> written = write(tiny, c.path, false);
        ASSERT_FALSE(written.has_value()) << c.path;
        EXPECT_EQ(written.error().code, c.code) << c.path << ": " << written.error().message;
        EXPECT_NE(written.error().message.find(c.path), std::string::npos) << written.error().message;
    }
}

Written WriteOrFail(WorkbookWriter write, const TestSource& source, const std::string& folder,
                    const std::string& fileName, bool withLooks)
{
    // TestFolder creates the folder first, so only the writer can fail here.
    const std::string path = TestFolder(folder) + "/" + fileName;
    const Expected<WriteReport> written = write(source, path, withLooks);
    EXPECT_TRUE(written.has_value()) << (written ? "" : written.error().message);
    // On failure the path is still returned with a default report, so the caller goes on. The
    // failure is already recorded by the EXPECT above.
    return {path, written ? *written : WriteReport{}};
}

void ExpectBothReadersRead(const WorkbookCheck& check, const NamedSources& sources, const std::string& folder)
{
    std::vector<std::string> paths;
    for (const auto& [name, source] : sources) {
        for (const bool looks : {false, true}) {
            // Long sources are written only without looks. The second loop below must skip the
            // same workbooks, or its paths would shift.
            if (looks && source->rowCount() > 1000)
                continue;
            const Written written = check.write(*source, folder, name + (looks ? "-looks" : ""), looks);
            EXPECT_EQ(written.report.sheets, check.sheets(*source));
            // The report counts data rows without the caption, and zero for an empty source.
            EXPECT_EQ(written.report.dataRows, source->rowCount() > 0 ? source->rowCount() - 1 : 0);
            SCOPED_TRACE(written.path);
            check.readBack(*source, written.path);
            paths.push_back(written.path);
        }
    }
    const std::string csvFolder = TestFolder(folder + "-csv");
    // All workbooks go through one LibreOffice run, and the CSV files land under names taken from
    // the workbook stems.
    ASSERT_TRUE(ConvertWithLibreOffice(paths, csvFolder));
    std::size_t next = 0;
    for (const auto& [name, source] : sources) {
        for (int looks = 0; looks < (source->rowCount() > 1000 ? 1 : 2); ++looks) {
            // Takes the paths in the order they were written, as both loops walk the sources in
            // the same order.
            const std::string stem = std::filesystem::path(paths[next++]).stem().string();
            SCOPED_TRACE(stem);
            check.readCsv(*source, (std::filesystem::path(csvFolder) / stem).string());
        }
    }
}

} // namespace sq::xlstest
