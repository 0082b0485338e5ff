#pragma once
// The cell formats of an Excel 2007+ workbook written with looks: each distinct cell look
// (font, size, bold, italic, colours, alignment) becomes one format of the workbook, made the
// first time a cell of that look is written and shared by every later cell of the look.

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
    struct Key
    {
        std::uint64_t font = 0;   // font number, points, bold, italic, alignments
        std::uint64_t colour = 0; // text and background
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const noexcept;
    };
    struct Last
    {
        Key key;
        lxw_format* format = nullptr;
    };

    [[nodiscard]] Key keyOf(const CellLook& look);
    [[nodiscard]] lxw_format* make(const CellLook& look) const;

    lxw_workbook* m_workbook;
    std::vector<std::string> m_fonts;
    std::unordered_map<Key, lxw_format*, KeyHash> m_formats;
    std::vector<Last> m_last; // by column: the format of the cell above, mostly the same
};

} // namespace sq
