/*
 * Table-driven checks of AppendCsvCell together with FormulaGuard. Each case appends one cell
 * after "x," and compares the whole line. The table shows that every cell is quoted, even an empty
 * one, and that inner quotes are doubled. Each CsvLineBreaks mode treats CRLF and lone CR
 * differently. A guarded cell starting with =, @, - or + gets a leading apostrophe, while
 * unguarded cells and later signs stay as they are.
 */
#include "core/base/csvcell.h"
#include "core/base/csvguard.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// Each writer's rule for quotes, line breaks and the guard, as one table.
struct CellCase
{
    std::string_view text;
    CsvLineBreaks lineBreaks;
    bool guardedCell;
    std::string_view expected;
};

class CsvCell : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(CsvCell, IsQuotedWithItsLineBreaksAndGuard)
{
    const CellCase& c = GetParam();
    // The "x," prefix checks that the cell is appended without touching the line before it.
    std::string line = "x,";
    AppendCsvCell(line, c.text, c.lineBreaks, FormulaGuard(c.text, c.guardedCell));
    EXPECT_EQ(line, "x," + std::string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CsvCell,
    ::testing::Values(
        CellCase{"", CsvLineBreaks::Kept, true, R"("")"},
        CellCase{R"(say "hi")", CsvLineBreaks::Kept, true, R"("say ""hi""")"},
        CellCase{"\"", CsvLineBreaks::CarriageReturnsDropped, true, R"("""")"},
        CellCase{"a\r\nb\rc", CsvLineBreaks::Kept, true, "\"a\r\nb\rc\""},
        CellCase{"A-C\r\n|\r\nA\"C\r", CsvLineBreaks::CarriageReturnsDropped, true, "\"A-C\n|\nA\"\"C\""},
        CellCase{"a\r\nb\rc\n", CsvLineBreaks::CrLfAsLf, true, "\"a\nb\rc\n\""},
        CellCase{"a\r\nb\rc\"\r", CsvLineBreaks::CarriageReturnsAsLf, false, "\"a\nb\nc\"\"\n\""},
        CellCase{"=SUM(A1)", CsvLineBreaks::Kept, true, R"x("'=SUM(A1)")x"},
        CellCase{"=SUM(A1)", CsvLineBreaks::Kept, false, R"x("=SUM(A1)")x"},
        CellCase{"@x", CsvLineBreaks::CrLfAsLf, true, R"("'@x")"},
        CellCase{"-cmd", CsvLineBreaks::Kept, true, R"("'-cmd")"},
        CellCase{"-2+3", CsvLineBreaks::Kept, true, R"("'-2+3")"},
        CellCase{"+KTA", CsvLineBreaks::Kept, true, R"("'+KTA")"},
        // BLAST's own spellings are in columns the writers do not guard.
        CellCase{"-3", CsvLineBreaks::Kept, false, R"("-3")"},
        CellCase{"+1 / -2", CsvLineBreaks::Kept, false, R"("+1 / -2")"},
        CellCase{"-.5", CsvLineBreaks::Kept, false, R"("-.5")"},
        CellCase{"+KTA", CsvLineBreaks::Kept, false, R"("+KTA")"},
        CellCase{"a-2", CsvLineBreaks::Kept, true, R"("a-2")"}));

} // namespace
} // namespace sq
