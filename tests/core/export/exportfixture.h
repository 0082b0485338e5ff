#pragma once
// Helpers of the export tests: a scratch folder, reading a written file back, and the small
// grids the writers are checked on.

#include "core/export/gridsource.h"
#include "core/export/tablewriters.h"
#include "core/grid/gridfixture.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sq::test {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a file written with CR LF line ends (the last CR LF ends the last line).
inline std::vector<std::string> crlfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Looks as the results window draws them: grey bold centred captions, right-aligned row
// numbers, plain data cells on their group colour.
inline GridSourceOptions windowLooks(bool checkedOnly = false)
{
    GridSourceOptions options;
    options.checkedOnly = checkedOnly;
    options.captionLook.background = Rgb{212, 208, 200};
    options.captionLook.bold = true;
    options.captionLook.horizontal = HorizontalAlign::Centre;
    options.rowNumberLook.background = Rgb{212, 208, 200};
    options.rowNumberLook.horizontal = HorizontalAlign::Right;
    return options;
}

// Writes the grid through its source and answers the file's bytes.
inline std::string exportText(TableFormat format, const GridTable& grid, const GridSourceOptions& options,
                              const std::string& path)
{
    const GridTableSource source(grid, options);
    const auto written = WriteTable(format, source, path);
    EXPECT_TRUE(written.has_value()) << (written ? "" : written.error().message);
    return readFile(path);
}

} // namespace sq::test
