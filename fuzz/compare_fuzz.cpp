// The sort comparison of the results grids on triples of arbitrary cell texts. Byte 0 chooses
// the regional settings, whether the texts are first rewritten from report spelling (as the
// grid does for a parse without regional conversion) and the text collation; bytes 1 and 2
// the lengths of the first two texts; the rest is the three texts. The grid's own sort of
// the three, ascending or descending (bit 5), must agree with the comparison.
//
// A comparison that sorts must be a strict weak order. Each pair is compared as numbers when
// both read as numbers, as dates when both read as dates, and as texts otherwise, so a triple
// that mixes a number or a date with a text can form a cycle: "9" < "10" as numbers, "10" <
// "1A" and "1A" < "9" as texts. That is how the grid orders mixed columns; transitivity is
// checked where all three texts are compared the same way.

#include "fuzzsupport.h"

#include "core/grid/cellcompare.h"
#include "core/grid/gridtable.h"
#include "core/parser/numberformat.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

enum class Family
{
    Number,
    Date,
    Text
};

Family familyOf(sq::CellKind kind)
{
    if (kind == sq::CellKind::Number)
        return Family::Number;
    if (kind == sq::CellKind::Date)
        return Family::Date;
    return Family::Text;
}

struct Cell
{
    std::string text;
    sq::CellValue value;
};

void checkOrder(const std::array<Cell, 3>& cells, sq::TextCollation collation,
                const sq::FormatSettings& format)
{
    std::array<std::array<int, 3>, 3> cmp{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            cmp[i][j] = sq::CompareCellValues(cells[i].value, cells[i].text, cells[j].value, cells[j].text,
                                              collation);
            if (cmp[i][j] < -1 || cmp[i][j] > 1)
                std::abort();
        }
    for (std::size_t i = 0; i < 3; ++i) {
        if (cmp[i][i] != 0)
            std::abort(); // irreflexive
        for (std::size_t j = 0; j < 3; ++j)
            if (cmp[i][j] != -cmp[j][i])
                std::abort(); // antisymmetric
    }
    if (collation == sq::TextCollation::Bytes && sq::CurrentTextCollation() == sq::TextCollation::Bytes)
        if (sq::CompareCellTexts(cells[0].text, cells[1].text, format) != cmp[0][1])
            std::abort(); // the texts' comparison is the values' comparison
    const Family family = familyOf(cells[0].value.kind);
    if (familyOf(cells[1].value.kind) != family || familyOf(cells[2].value.kind) != family)
        return;
    for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t b = 0; b < 3; ++b)
            for (std::size_t c = 0; c < 3; ++c) {
                if (cmp[a][b] < 0 && cmp[b][c] < 0 && cmp[a][c] >= 0)
                    std::abort(); // transitive
                if (cmp[a][b] == 0 && cmp[b][c] == 0 && cmp[a][c] != 0)
                    std::abort(); // equivalence is transitive
            }
}

// The grid's own sort (its keys read once per column, compared by their integer images where
// the column allows) must put the three cells in an order the comparison agrees with, blanks
// last in both directions.
void checkGridSort(const std::array<std::string, 3>& raw, const std::array<Cell, 3>& cells, bool ascending,
                   const sq::FormatTable& formats, bool reportSpelling)
{
    sq::GridFormats gridFormats;
    gridFormats.program = formats.ProgramFormat;
    gridFormats.swapped = formats.SwappedFormat;
    gridFormats.locale = formats.LocaleFormat;
    gridFormats.reportSpelling = reportSpelling;
    sq::GridTable table({"C"}, gridFormats);
    for (const std::string& text : raw)
        table.appendRow(std::span<const std::string>(&text, 1));
    table.addSortKey(1, ascending);
    table.sort();
    bool blankSeen = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const Cell& cell = cells[table.shownRow(i)];
        if (cell.value.kind == sq::CellKind::Blank) {
            blankSeen = true;
            continue;
        }
        if (blankSeen)
            std::abort(); // a blank before a non-blank cell
        if (i == 0 || cells[table.shownRow(i - 1)].value.kind == sq::CellKind::Blank)
            continue;
        const Cell& before = cells[table.shownRow(i - 1)];
        const int order =
            sq::CompareCellValues(before.value, before.text, cell.value, cell.text, sq::TextCollation::Bytes);
        if (ascending ? order > 0 : order < 0)
            std::abort();
    }
}

bool sameFamily(const std::array<Cell, 3>& cells)
{
    const auto nonBlank = [](const Cell& cell) { return cell.value.kind != sq::CellKind::Blank; };
    std::optional<Family> family;
    for (const Cell& cell : cells) {
        if (!nonBlank(cell))
            continue;
        if (family && *family != familyOf(cell.value.kind))
            return false;
        family = familyOf(cell.value.kind);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    sq::fuzz::OptionBytes options(data, size);
    const std::uint8_t choice = options.take();
    const std::size_t lengthA = options.take();
    const std::size_t lengthB = options.take();
    std::string_view rest = options.rest();
    std::array<std::string, 3> raw;
    raw[0] = rest.substr(0, std::min(lengthA, rest.size()));
    rest.remove_prefix(raw[0].size());
    raw[1] = rest.substr(0, std::min(lengthB, rest.size()));
    rest.remove_prefix(raw[1].size());
    raw[2] = rest;

    const sq::FormatTable formats = sq::MakeFormats(sq::fuzz::RegionalSettings(choice));
    const bool reportSpelling = (choice & 0x40) != 0;
    const auto collation = (choice & 0x80) != 0 ? sq::TextCollation::Locale : sq::TextCollation::Bytes;
    std::array<Cell, 3> cells;
    for (std::size_t i = 0; i < 3; ++i) {
        cells[i].text = reportSpelling
                            ? sq::NormalizeNumberOrDate(sq::NormalizeMode::DateOrNumber, raw[i],
                                                        formats.ProgramFormat, formats.SwappedFormat)
                            : raw[i];
        cells[i].value = sq::ReadCellValue(cells[i].text, formats.ProgramFormat);
    }
    checkOrder(cells, collation, formats.ProgramFormat);
    if (sameFamily(cells) && sq::CurrentTextCollation() == sq::TextCollation::Bytes)
        checkGridSort(raw, cells, (choice & 0x20) == 0, formats, reportSpelling);
    return 0;
}
