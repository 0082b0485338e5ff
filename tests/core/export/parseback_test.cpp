/*
 * Writes a grid of hostile cell texts as XML and HTML, and has a Python script read each file back
 * and compare it with a list of expected cells. hostileGrid lays the cells out row by row under
 * captions that are not valid element names. writeExpected lists each cell a reader must find,
 * with its row, column, tag, text and link flag, all in hex so that any byte fits the line format.
 * The test is skipped when /usr/bin/python3 is absent.
 */
#include "core/export/exportfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sq {
namespace {

using test::ScratchFolder;

// A hostile cell: its bytes, the text a reader must find (UTF-8), and whether it is a link.
struct HostileCell
{
    // The raw bytes put into the grid. xmlText and htmlText are the UTF-8 texts a reader must
    // find: control bytes are dropped and Latin-1 bytes are converted. HTML also has LF line ends
    // and a line break in place of a cell that holds only blanks.
    std::string bytes;
    std::string xmlText;
    std::string htmlText;
    // Only whole link texts are marked, and the mark is checked only for HTML. "see http..." and
    // the javascript text stay plain.
    bool link = false;
};

const std::vector<HostileCell>& hostileCells()
{
    static const std::vector<HostileCell> cells = {
        {"<script>alert(1)</script>", "<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"x\" onmouseover=\"alert(1)", "x\" onmouseover=\"alert(1)", "x\" onmouseover=\"alert(1)"},
        {"R&D ]]> &amp; &#65;", "R&D ]]> &amp; &#65;", "R&D ]]> &amp; &#65;"},
        {"ctl\x01\x02\x1f\x7f"
         "end",
         "ctlend", "ctlend"},
        {"\xce\xb1\xce\xb2 \xe4\xb8\xad \xf0\x9f\x98\x80", "\xce\xb1\xce\xb2 \xe4\xb8\xad \xf0\x9f\x98\x80",
         "\xce\xb1\xce\xb2 \xe4\xb8\xad \xf0\x9f\x98\x80"},
        {"caf\xe9 \xb5", "caf\xc3\xa9 \xc2\xb5", "caf\xc3\xa9 \xc2\xb5"}, // Latin-1 bytes
        {"one\r\ntwo", "one\r\ntwo", "one\ntwo"},
        {"Query  1  MKV\r\n          + \r\nSbjct  1  MRV", "Query  1  MKV\r\n          + \r\nSbjct  1  MRV",
         "Query  1  MKV\n          + \nSbjct  1  MRV"},
        {"   ", "   ", "\n"},
        {"javascript://alert(1)", "javascript://alert(1)", "javascript://alert(1)"},
        {"see http://a.org", "see http://a.org", "see http://a.org"},
        {"https://www.ncbi.nlm.nih.gov/?a=1&b=2", "https://www.ncbi.nlm.nih.gov/?a=1&b=2",
         "https://www.ncbi.nlm.nih.gov/?a=1&b=2", true},
        {"mailto:someone@example.org", "mailto:someone@example.org", "mailto:someone@example.org", true},
    };
    return cells;
}

// Captions that are no element names: blanks, markup, a leading digit, a colon.
const std::vector<std::string> HostileCaptions = {"Bad <Caption> 1%", "9lives", "a:b", "Caf\xe9"};
// The tag each caption must become, at the same index. Each blank, markup character, colon,
// leading digit or non-ASCII byte becomes "_", and "%" becomes "PERC".
const std::vector<std::string> CaptionTags = {"Bad__Caption__1PERC", "_lives", "a_b", "Caf_"};

GridTable hostileGrid()
{
    GridTable grid(HostileCaptions, test::testFormats());
    const auto& cells = hostileCells();
    // The 13 cells fill rows of four columns in order. The last row holds one cell followed by
    // three empty strings.
    for (std::size_t first = 0; first < cells.size(); first += HostileCaptions.size()) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < HostileCaptions.size(); ++c)
            row.push_back(first + c < cells.size() ? cells[first + c].bytes : "");
        grid.appendRow(std::span<const std::string>(row));
    }
    return grid;
}

std::string hex(std::string_view bytes)
{
    // An empty text gives "-", so every field is still a token between blanks.
    std::string out = bytes.empty() ? "-" : "";
    char digits[3];
    for (const char c : bytes) {
        // Two lower-case hex digits per byte. The cast to unsigned char keeps bytes above 0x7f
        // from being sign-extended.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        out += digits;
    }
    return out;
}

void writeCell(std::ofstream& out, std::size_t row, std::size_t column, const std::string& tag,
               const std::string& text, bool link)
{
    // One line per cell: row, column, tag in hex, text in hex, and a link flag of 0 or 1.
    out << row << ' ' << column << ' ' << hex(tag) << ' ' << hex(text) << ' ' << (link ? 1 : 0) << '\n';
}

// The cells a reader must find: for XML the non-empty cells of each record with their tags,
// for HTML every cell of every table row.
void writeExpected(const std::string& path, bool xml)
{
    std::ofstream out(path);
    const auto& cells = hostileCells();
    const std::size_t columns = HostileCaptions.size();
    // Ceiling division: 13 cells in 4 columns gives 4 rows.
    const std::size_t rows = (cells.size() + columns - 1) / columns;
    if (!xml)
        writeCell(out, 0, 0, "", "\n", false);
    for (std::size_t c = 0; c < columns; ++c)
        writeCell(out, 0, xml ? c : c + 1, xml ? CaptionTags[c] : "",
                  HostileCaptions[c] == "Caf\xe9" ? "Caf\xc3\xa9" : HostileCaptions[c], false);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string number = std::to_string(r + 1);
        // Each row starts with its 1-based number, tagged "N." in XML.
        writeCell(out, r + 1, 0, xml ? "N." : "", number, false);
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t i = r * columns + c;
            // Cells past the end are omitted for XML, which lists only non-empty cells. HTML
            // expects a line break for each of them.
            if (i >= cells.size()) {
                if (!xml)
                    writeCell(out, r + 1, c + 1, "", "\n", false);
                continue;
            }
            const HostileCell& cell = cells[i];
            writeCell(out, r + 1, c + 1, xml ? CaptionTags[c] : "", xml ? cell.xmlText : cell.htmlText,
                      !xml && cell.link);
        }
    }
}

class ParseBack : public ::testing::TestWithParam<TableFormat>
{
};

TEST_P(ParseBack, ReaderFindsEveryHostileCellAsText)
{
    const char* python = "/usr/bin/python3";
    if (!std::filesystem::exists(python))
        GTEST_SKIP() << "needs " << python;
    ScratchFolder folder;
    const bool xml = GetParam() == TableFormat::Xml;
    const std::string exported = folder.file(xml ? "out.xml" : "out.html");
    const std::string expected = folder.file("expected.txt");
    const GridTable grid = hostileGrid();
    ASSERT_TRUE(WriteTable(GetParam(), GridTableSource(grid, test::windowLooks()), exported).has_value());
    writeExpected(expected, xml);
    const std::string script = std::string(SQ_TEST_DATA_DIR) + "/../core/export/parse_back.py";
    // Each path is single-quoted for the shell. std::system returns 0 only when the script exits
    // with 0.
    const std::string command = std::string(python) + " '" + script + "' " + (xml ? "xml" : "html") + " '" +
                                exported + "' '" + expected + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

INSTANTIATE_TEST_SUITE_P(Readers, ParseBack, ::testing::Values(TableFormat::Xml, TableFormat::Html));

} // namespace
} // namespace sq
