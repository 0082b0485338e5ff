#pragma once
// The cell formats of an Excel 2007+ workbook written with looks: each distinct cell look
// (font, size, bold, italic, colours, alignment) becomes one format of the workbook, made the
// first time a cell of that look is written and shared by every later cell of the look.

#include "core/export/lookkeys.h"
#include "core/export/tablesource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct lxw_workbook;
struct lxw_format;

namespace sq {

class XlsxFormats
{
public:
    // Excel opens a workbook of at most about 64,000 cell formats. Past this many, looks that
    // differ only in their background share formats whose background is rounded to a coarse
    // set of colours.
    static constexpr std::size_t MaxFormats = 60000;

    XlsxFormats(lxw_workbook* workbook, int columns);

    // The format of the next cell of the column; nullptr when the workbook could make no
    // format (out of memory).
    [[nodiscard]] lxw_format* format(int column, const CellLook& look);

    [[nodiscard]] std::size_t count() const noexcept { return m_formats.size(); }

private:
    struct Last
    {
        LookKey key;
        lxw_format* format = nullptr;
    };

    [[nodiscard]] lxw_format* make(const CellLook& look) const;

    lxw_workbook* m_workbook;
    LookKeys m_keys;
    std::unordered_map<LookKey, lxw_format*, LookKey::Hash> m_formats;
    std::vector<Last> m_last; // by column: the format of the cell above, mostly the same
};

} // namespace sq
