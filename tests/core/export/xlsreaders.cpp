/*
 * Runs Python scripts with xlrd through the shell and parses their line output into an XlrdBook of
 * cells, looks, sheet row counts and names. Each script is written once per process into the test
 * folder and reused. Also implements TestSource over cell and look functions, converts workbooks
 * to CSV with LibreOffice and parses the CSV. Every file lives in a folder for this process, which
 * a test environment removes once all tests have run.
 */
#include "xlsreaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace sq::xlstest {

namespace {

// Prints one line per record: "S" rows name for each sheet, "C" sheet row column type value for
// each non-empty cell, and "L" with the look fields when looks are asked for. Texts and names are
// hex-encoded, with "-" for empty, so spaces and line breaks cannot split the whitespace-separated
// fields.
const char* const XlrdScript = R"(
import sys, xlrd
path, mode = sys.argv[1], sys.argv[2]
looks = mode == 'looks'
book = xlrd.open_workbook(path, formatting_info=looks)
def rgb(index):
    colour = book.colour_map.get(index)
    return 'none' if colour is None else '%02x%02x%02x' % colour
for si in range(book.nsheets):
    sheet = book.sheet_by_index(si)
    print('S', sheet.nrows, sheet.name.encode('utf-8').hex() or '-')
    for r in range(sheet.nrows):
        for c, cell in enumerate(sheet.row(r)):
            if cell.ctype == xlrd.XL_CELL_TEXT:
                print('C', si, r, c, 's', cell.value.encode('utf-8').hex() or '-')
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                print('C', si, r, c, 'n', repr(cell.value))
            elif cell.ctype == xlrd.XL_CELL_BLANK:
                print('C', si, r, c, 'b', '-')
            elif cell.ctype != xlrd.XL_CELL_EMPTY:
                print('C', si, r, c, 'x', cell.ctype)
            if looks and cell.ctype != xlrd.XL_CELL_EMPTY:
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                print('L', si, r, c, font.name.encode('utf-8').hex(), font.height, int(font.bold),
                      int(font.italic), rgb(font.colour_index), xf.background.fill_pattern,
                      rgb(xf.background.pattern_colour_index), xf.alignment.hor_align, xf.alignment.vert_align)
)";

// Prints nothing when the Workbook stream starts with size bytes of the repeating 0 to 250 pattern
// and all bytes after them are zero. Otherwise it prints what differs.
const char* const StreamScript = R"(
import sys
from xlrd import compdoc
data = open(sys.argv[1], 'rb').read()
doc = compdoc.CompDoc(data, logfile=sys.stderr)
stream = doc.get_named_stream('Workbook')
size = int(sys.argv[2])
expected = (bytes(range(251)) * (size // 251 + 1))[:size]
if stream[:size] != expected:
    print('stream differs: got', len(stream), 'bytes')
elif any(stream[size:]):
    print('padding is not zero')
)";

// Walks the workbook stream's records and checks the positions that readers such as Excel use
// to find sheets, rows and strings without reading everything: sheet list -> sheet start,
// sheet index -> column width record and block indexes, block index -> first row record and
// each row's first cell, string index -> string table records.
const char* const IndexScript = R"(
import sys, struct
from xlrd import compdoc
data = open(sys.argv[1], 'rb').read()
s = compdoc.CompDoc(data, logfile=sys.stderr).get_named_stream('Workbook')
recs, order, pos = {}, [], 0
while pos + 4 <= len(s):
    rid, ln = struct.unpack_from('<HH', s, pos)
    if rid == 0 and ln == 0:
        break
    recs[pos] = (rid, ln)
    order.append(pos)
    pos += 4 + ln
errors = []
kind = lambda p: recs.get(p, (None, 0))[0]
CELLS = (0x0203, 0x00FD, 0x0201)
def check_block(db):
    ln = recs[db][1]
    back, = struct.unpack_from('<I', s, db + 4)
    first = db - back
    if kind(first) != 0x0208:
        return errors.append('block index at %d: no row record %d back' % (db, back))
    row, = struct.unpack_from('<H', s, first + 4)
    base = first + 20
    for k in range((ln - 4) // 2):
        offset, = struct.unpack_from('<H', s, db + 8 + 2 * k)
        if offset == 0 and kind(base) not in CELLS:
            continue
        cell = base + offset
        if kind(cell) not in CELLS:
            return errors.append('block index at %d: row %d has no cell there' % (db, row + k))
        if struct.unpack_from('<H', s, cell + 4)[0] != row + k:
            return errors.append('block index at %d: cell of another row for row %d' % (db, row + k))
        base = cell
for p in order:
    rid, ln = recs[p]
    if rid == 0x0085 and kind(struct.unpack_from('<I', s, p + 4)[0]) != 0x0809:
        errors.append('sheet list entry at %d does not point at a sheet' % p)
    if rid == 0x020B:
        _, first, end, width = struct.unpack_from('<IIII', s, p + 4)
        if kind(width) != 0x0055:
            errors.append('sheet index at %d: no column width record' % p)
        blocks = (ln - 16) // 4
        if blocks != (end - first + 31) // 32:
            errors.append('sheet index at %d: %d blocks for %d rows' % (p, blocks, end - first))
        for i in range(blocks):
            db, = struct.unpack_from('<I', s, p + 20 + 4 * i)
            if kind(db) != 0x00D7:
                errors.append('sheet index at %d: block %d is not a block index' % (p, i))
            else:
                check_block(db)
    if rid == 0x00FF:
        for i in range((ln - 2) // 8):
            start, offset = struct.unpack_from('<IH', s, p + 6 + 8 * i)
            if kind(start - offset) not in (0x00FC, 0x003C):
                errors.append('string index entry %d does not point into the string table' % i)
print('\n'.join(errors[:10]))
)";

// Single-quotes text for the shell and writes each quote inside as '\'', e.g. a'b becomes
// 'a'\''b'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string WriteScript(const char* name, const char* text)
{
    std::string path = TestFolder("scripts") + "/" + name;
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // handed to Python.
    std::ofstream(path) << text;
    return path;
}

// Runs the command and returns what it printed; false when it failed.
bool Capture(const std::string& command, std::string& output)
{
    output.clear();
    // Commands end with 2>&1, so the pipe carries error messages as well.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    // Succeeds only when the command exits with status 0. The output is kept either way, so
    // callers can report it.
    return ::pclose(pipe) == 0;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // "-" is how the script writes an empty text.
    if (hex == "-")
        return bytes;
    // Two hex digits per byte. A trailing odd digit is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

void ReadCellLine(std::istringstream& line, XlrdBook& book, bool look)
{
    std::size_t sheet = 0;
    std::size_t row = 0;
    int column = 0;
    line >> sheet >> row >> column;
    const CellKey key{sheet, row, column};
    if (look) {
        XlrdLook read;
        std::string font;
        // Reads the fields in the order the script prints them on an "L" line.
        line >> font >> read.twips >> read.bold >> read.italic >> read.fontColour >> read.pattern >>
            read.fillColour >> read.horizontal >> read.vertical;
        read.font = FromHex(font);
        book.looks[key] = read;
        return;
    }
    XlrdCell cell;
    std::string value;
    // For type 'x' the value is xlrd's cell type, and the cell keeps neither text nor number.
    line >> cell.type >> value;
    if (cell.type == 's')
        cell.text = FromHex(value);
    else if (cell.type == 'n')
        cell.number = std::strtod(value.c_str(), nullptr);
    book.cells[key] = cell;
}

} // namespace

TestSource::TestSource(std::size_t rows, int columns, Cells cells, Looks looks)
    : m_rows(rows), m_columns(columns), m_cells(std::move(cells)), m_looks(std::move(looks))
{
}

TestSource TestSource::FromRows(std::vector<std::vector<TestCell>> rows, Looks looks)
{
    const std::size_t count = rows.size();
    // The column count comes from the first row. Shorter rows read as empty cells past their end,
    // and an empty list gives zero rows and zero columns.
    const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    // The table is shared, so copies of the TestSource and of the cell function read the same rows
    // without copying them.
    auto table = std::make_shared<std::vector<std::vector<TestCell>>>(std::move(rows));
    return TestSource(
        count, columns,
        [table](std::size_t row, int column) {
            const auto& cells = (*table)[row];
            return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                                   : TestCell{};
        },
        std::move(looks));
}

std::string_view TestSource::text(std::size_t row, int column, std::string& scratch) const
{
    // The text is stored in scratch so that the returned view stays valid until the caller reuses
    // scratch.
    scratch = m_cells(row, column).text;
    return scratch;
}

std::optional<double> TestSource::number(std::size_t row, int column) const
{
    return m_cells(row, column).number;
}

CellLook TestSource::look(std::size_t row, int column) const
{
    // Without a look function every cell has the default look.
    return m_looks ? m_looks(row, column) : CellLook{};
}

bool HaveXlrd()
{
    // Checks the same interpreter the scripts run with.
    return std::system("/usr/bin/python3 -c 'import xlrd' >/dev/null 2>&1") == 0;
}

bool HaveLibreOffice()
{
    return std::system("command -v soffice >/dev/null 2>&1") == 0;
}

XlrdBook ReadWithXlrd(const std::string& path, bool looks)
{
    XlrdBook book;
    // Written on the first call only and reused by later calls.
    static const std::string script = WriteScript("xlrd_dump.py", XlrdScript);
    std::string output;
    const std::string command =
        "/usr/bin/python3 " + Quoted(script) + " " + Quoted(path) + (looks ? " looks" : " cells") + " 2>&1";
    if (!Capture(command, output)) {
        // Without a zero exit the book carries only the error, which is xlrd's own message when it
        // printed one.
        book.error = output.empty() ? "xlrd did not run" : output;
        return book;
    }
    std::istringstream lines(output);
    std::string text;
    while (std::getline(lines, text)) {
        std::istringstream line(text);
        std::string kind;
        line >> kind;
        if (kind == "S") {
            std::size_t rows = 0;
            std::string name;
            line >> rows >> name;
            book.sheetRows.push_back(rows);
            book.sheetNames.push_back(FromHex(name));
        } else if (kind == "C" || kind == "L") {
            ReadCellLine(line, book, kind == "L");
        } else {
            // Any other line, such as a warning from the merged error output, is appended to
            // error, so tests that expect an empty error also catch warnings.
            book.error += text + "\n";
        }
    }
    return book;
}

std::string CheckStreamWithXlrd(const std::string& path, std::size_t size)
{
    static const std::string script = WriteScript("stream_check.py", StreamScript);
    std::string output;
    if (!Capture("/usr/bin/python3 " + Quoted(script) + " " + Quoted(path) + " " + std::to_string(size) +
                     " 2>&1",
                 output))
        return output.empty() ? "the compound file reader failed" : output;
    return output;
}

std::string CheckIndexesWithXlrd(const std::string& path)
{
    static const std::string script = WriteScript("index_check.py", IndexScript);
    std::string output;
    if (!Capture("/usr/bin/python3 " + Quoted(script) + " " + Quoted(path) + " 2>&1", output))
        return output.empty() ? "the index check failed" : output;
    // With no errors the script prints an empty line, which is reported as an empty result.
    return output == "\n" ? std::string() : output;
}

bool ConvertWithLibreOffice(const std::vector<std::string>& workbooks, const std::string& outDir)
{
    // A profile of our own, so that runs do not wait for each other or for a desktop session.
    const std::string profile = "file://" + TestFolder("libreoffice-profile");
    // Every workbook is converted in a single soffice call, and all its output is discarded. Only
    // the exit status tells success.
    std::string command = "soffice -env:UserInstallation=" + Quoted(profile) +
                          " --headless --norestore --convert-to "
                          "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1'"
                          " --outdir " +
                          Quoted(outDir);
    for (const std::string& workbook : workbooks)
        command += " " + Quoted(workbook);
    command += " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::vector<std::vector<std::string>> ReadCsvFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character, and a single one ends
            // the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
        } else if (c != '\r') {
            field += c;
        }
    }
    // Keeps a last line that has no line end. An empty file gives no rows.
    if (!field.empty() || !row.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

std::filesystem::path ProgramFolder()
{
    // The process id in the name keeps test programs running at the same time out of each other's
    // files.
    return std::filesystem::temp_directory_path() / ("sq-xls-test-" + std::to_string(::getpid()));
}

// Removes this test program's files (workbooks, CSV files, the LibreOffice profile) at exit.
class RemoveTestFolder final : public ::testing::Environment
{
public:
    void TearDown() override
    {
        std::error_code ignored;
        // Errors are ignored, so a folder that was never created or is already gone does not fail
        // the run.
        std::filesystem::remove_all(ProgramFolder(), ignored);
    }
};

// Registered during static initialisation, so Google Test owns the environment and calls TearDown
// after all tests.
[[maybe_unused]] ::testing::Environment* const Cleanup =
    ::testing::AddGlobalTestEnvironment(new RemoveTestFolder);

} // namespace

std::string TestFolder(const std::string& name)
{
    const std::filesystem::path folder = ProgramFolder() / name;
    // Creates the folder and any missing parents. Calling it again for the same name just returns
    // the path.
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace sq::xlstest
