/*
 * Hands out a libxlsxwriter format for each cell look, creating one per distinct look key and
 * reusing it afterwards. Each column remembers the key and format of its last cell, so a run of
 * equal looks down a column skips the map. Once MaxFormats formats exist, a look not yet seen has
 * its background rounded to a coarse grid before lookup, so close backgrounds share a format.
 */
#include "core/export/xlsxformats.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace sq {
namespace {

// Black is the library's "no colour" unless asked for by its own constant.
lxw_color_t colourOf(Rgb colour)
{
    const std::uint32_t packed = PackRgb(colour);
    return packed == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : packed;
}

// A colour channel rounded to the nearest of 0, 51, 102, ... 255.
std::uint8_t coarse(std::uint8_t channel)
{
    // Example: 130 gives (130 + 25) / 51 × 51 = 153; 255 stays 255, so the result never passes
    // 255.
    return static_cast<std::uint8_t>((channel + 25) / 51 * 51);
}

std::uint8_t horizontalAlign(HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Left:
        return LXW_ALIGN_LEFT;
    case HorizontalAlign::Centre:
        return LXW_ALIGN_CENTER;
    case HorizontalAlign::Right:
        return LXW_ALIGN_RIGHT;
    }
    // Reached only for a value outside the named cases.
    return LXW_ALIGN_LEFT;
}

std::uint8_t verticalAlign(VerticalAlign align)
{
    switch (align) {
    case VerticalAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VerticalAlign::Middle:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VerticalAlign::Bottom:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    }
    return LXW_ALIGN_VERTICAL_CENTER;
}

} // namespace

XlsxFormats::XlsxFormats(lxw_workbook* workbook, int columns)
    : m_workbook(workbook), m_last(static_cast<std::size_t>(std::max(columns, 0)))
{
}

lxw_format* XlsxFormats::format(int column, const CellLook& look)
{
    // column must lie within the count given at construction.
    Last& last = m_last[static_cast<std::size_t>(column)];
    LookKey key = m_keys.keyOf(look);
    if (last.format != nullptr && last.key == key)
        return last.format;
    auto found = m_formats.find(key);
    // Looks already in the map keep their exact format even after the cap is reached.
    if (found == m_formats.end() && m_formats.size() >= MaxFormats) {
        CellLook rounded = look;
        rounded.background = {coarse(look.background.red), coarse(look.background.green),
                              coarse(look.background.blue)};
        key = m_keys.keyOf(rounded);
        found = m_formats.find(key);
        if (found == m_formats.end())
            found = m_formats.emplace(key, make(rounded)).first;
    } else if (found == m_formats.end()) {
        found = m_formats.emplace(key, make(look)).first;
    }
    // After rounding, the cached key is the rounded one, so the next cell with the same look
    // misses the cache and is looked up again.
    last = {key, found->second};
    return found->second;
}

lxw_format* XlsxFormats::make(const CellLook& look) const
{
    lxw_format* format = workbook_add_format(m_workbook);
    if (format == nullptr)
        return nullptr;
    format_set_font_name(format, look.fontName.c_str());
    format_set_font_size(format, look.points);
    if (look.bold)
        format_set_bold(format);
    if (look.italic)
        format_set_italic(format);
    format_set_font_color(format, colourOf(look.text));
    // White is left unfilled, so the cell keeps its grid lines.
    if (look.background != White) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, colourOf(look.background));
    }
    // The library keeps horizontal and vertical alignment apart, so the second call does not undo
    // the first.
    format_set_align(format, horizontalAlign(look.horizontal));
    format_set_align(format, verticalAlign(look.vertical));
    return format;
}

} // namespace sq
