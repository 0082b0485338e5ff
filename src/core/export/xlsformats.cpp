#include "core/export/xlsformats.h"

#include "core/export/biffrecords.h"

#include <algorithm>
#include <string_view>

namespace sq {

namespace {

// Formats beyond the 21 built-in ones are shapes x palette entries; this many shapes keep
// them under the 4,000 formats a workbook may hold. Further shapes use the first one.
constexpr std::size_t MaxShapes = 64;
constexpr std::uint16_t BuiltInFormats = 21;
constexpr std::uint16_t FirstOwnFont = 5; // font number 4 does not exist in a workbook
constexpr std::uint16_t AutomaticColour = 0x7FFF;
constexpr std::uint16_t WindowText = 64;
constexpr std::uint16_t WindowBackground = 65;

bool SameShape(const CellLook& a, const CellLook& b)
{
    return a.fontName == b.fontName && a.points == b.points && a.bold == b.bold && a.italic == b.italic &&
           a.text == b.text && a.horizontal == b.horizontal && a.vertical == b.vertical;
}

bool SameFont(const CellLook& a, const CellLook& b)
{
    return a.fontName == b.fontName && a.points == b.points && a.bold == b.bold && a.italic == b.italic &&
           a.text == b.text;
}

void WriteFont(CompoundFileWriter& out, std::string_view name, int points, bool bold, bool italic,
               std::uint16_t colour)
{
    RecordBytes body;
    const int twips = std::clamp(points, 1, 409) * 20;
    // Bold is the weight; older readers look at the flag bit 0 for it, so it is set as well.
    const unsigned flags = (bold ? 0x0001u : 0u) | (italic ? 0x0002u : 0u);
    body.u16(static_cast<unsigned>(twips)).u16(flags).u16(colour).u16(bold ? 700 : 400);
    body.u16(0).u8(0).u8(0).u8(0).u8(0); // no super/subscript, underline, family, character set
    body.shortText(name);
    WriteRecord(out, biff::Font, body);
}

// One XF record. Style formats have no parent; `attributes` marks the attribute groups a
// cell format sets itself (or, for a style format, those it leaves out).
struct XfFields
{
    std::uint16_t font = 0;
    std::uint16_t numberFormat = 0;
    bool style = false;
    unsigned alignment = 0x20; // general, bottom
    unsigned attributes = 0;
    unsigned pattern = 0;
    std::uint16_t patternColour = WindowText;
    std::uint16_t patternBackground = WindowBackground;
};

void WriteXf(CompoundFileWriter& out, const XfFields& xf)
{
    RecordBytes body;
    body.u16(xf.font).u16(xf.numberFormat);
    body.u16(xf.style ? 0xFFF5u : 0x0001u); // locked; a style has parent 0xFFF, a cell style 0
    body.u8(xf.alignment).u8(0).u16(xf.attributes << 10);
    body.u32(0); // no borders
    body.u32(std::uint32_t{xf.pattern} << 26);
    body.u16(static_cast<unsigned>(xf.patternColour | (xf.patternBackground << 7)));
    WriteRecord(out, biff::Xf, body);
}

unsigned AlignmentOf(const CellLook& look)
{
    const unsigned horizontal = look.horizontal == HorizontalAlign::Left     ? 1
                                : look.horizontal == HorizontalAlign::Centre ? 2
                                                                             : 3;
    const unsigned vertical = look.vertical == VerticalAlign::Top      ? 0
                              : look.vertical == VerticalAlign::Middle ? 1
                                                                       : 2;
    return horizontal | (vertical << 4);
}

// The currency and thousands formats every workbook lists (cells here use General).
void WriteNumberFormats(CompoundFileWriter& out)
{
    const std::pair<unsigned, std::string_view> formats[] = {
        {5, R"f("$"#,##0_);\("$"#,##0\))f"},
        {6, R"f("$"#,##0_);[Red]\("$"#,##0\))f"},
        {7, R"f("$"#,##0.00_);\("$"#,##0.00\))f"},
        {8, R"f("$"#,##0.00_);[Red]\("$"#,##0.00\))f"},
        {42, R"f(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))f"},
        {41, R"f(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))f"},
        {44, R"f(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))f"},
        {43, R"f(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))f"},
    };
    for (const auto& [number, code] : formats) {
        RecordBytes body;
        body.u16(number).u16(static_cast<unsigned>(code.size())).u8(0);
        body.bytes(code);
        WriteRecord(out, biff::Format, body);
    }
}

} // namespace

XlsFormats::XlsFormats(bool withLooks, int columns)
    : m_withLooks(withLooks), m_columns(static_cast<std::size_t>(std::max(columns, 0)))
{
}

void XlsFormats::note(int column, const CellLook& look)
{
    ColumnState& state = m_columns[static_cast<std::size_t>(column)];
    if (state.started && state.look == look) {
        ++state.run;
        return;
    }
    flushRun(state);
    state.look = look;
    state.started = true;
    state.run = 1;
}

void XlsFormats::flushRun(ColumnState& state)
{
    if (state.run == 0)
        return;
    m_palette.count(state.look.background, state.run);
    m_palette.count(state.look.text, state.run);
    if (shapeOf(state.look) == m_shapes.size() && m_shapes.size() < MaxShapes)
        addShape(state.look);
    state.run = 0;
}

std::size_t XlsFormats::shapeOf(const CellLook& look) const
{
    for (std::size_t i = 0; i < m_shapes.size(); ++i)
        if (SameShape(m_shapes[i].look, look))
            return i;
    return m_shapes.size();
}

void XlsFormats::addShape(const CellLook& look)
{
    Shape shape{look, 0};
    for (const Shape& other : m_shapes)
        if (SameFont(other.look, look))
            shape.font = other.font;
    if (shape.font == 0) {
        shape.font = static_cast<std::uint16_t>(FirstOwnFont + m_fonts.size());
        m_fonts.push_back(m_shapes.size());
    }
    m_shapes.push_back(shape);
}

void XlsFormats::settle()
{
    if (!m_withLooks)
        return;
    for (ColumnState& state : m_columns)
        flushRun(state);
    startSheet();
    if (m_shapes.empty())
        addShape(CellLook{});
    m_palette.settle();
}

std::uint16_t XlsFormats::cellFormat(int column, const CellLook& look)
{
    if (!m_withLooks)
        return DefaultCellFormat;
    ColumnState& state = m_columns[static_cast<std::size_t>(column)];
    if (state.started && state.look == look)
        return state.format;
    std::size_t shape = shapeOf(look);
    if (shape == m_shapes.size())
        shape = 0;
    std::uint16_t fill = m_palette.nearest(look.background);
    if (state.started && state.look.background != look.background && fill == state.fill)
        fill = m_palette.nearestOther(look.background, fill);
    state.look = look;
    state.started = true;
    state.fill = fill;
    state.format = static_cast<std::uint16_t>(BuiltInFormats + shape * m_palette.used() +
                                              (fill - XlsPalette::FirstIndex));
    return state.format;
}

void XlsFormats::startSheet()
{
    for (ColumnState& state : m_columns)
        state = ColumnState{};
}

void XlsFormats::write(CompoundFileWriter& out) const
{
    writeFonts(out);
    WriteNumberFormats(out);
    writeFormats(out);
    // The built-in styles: Normal, Comma, Currency, Percent, Comma [0], Currency [0].
    const unsigned styles[][2] = {{0, 0}, {16, 3}, {17, 4}, {18, 5}, {19, 6}, {20, 7}};
    for (const auto& style : styles) {
        RecordBytes body;
        body.u16(style[0] | 0x8000u).u8(style[1]).u8(0xFF);
        WriteRecord(out, biff::Style, body);
    }
    if (m_withLooks)
        m_palette.write(out);
}

void XlsFormats::writeFonts(CompoundFileWriter& out) const
{
    for (int i = 0; i < 4; ++i)
        WriteFont(out, "Arial", 10, false, false, AutomaticColour);
    for (const std::size_t shape : m_fonts) {
        const CellLook& look = m_shapes[shape].look;
        WriteFont(out, look.fontName, look.points, look.bold, look.italic, m_palette.nearest(look.text));
    }
}

void XlsFormats::writeFormats(CompoundFileWriter& out) const
{
    // The 15 style formats readers expect (Normal, then the outline styles), the default
    // cell format, and the styles of the number formats (Comma, Currency, Percent ...).
    WriteXf(out, {.style = true});
    for (int i = 1; i < 15; ++i)
        WriteXf(out, {.style = true, .attributes = 0x3D});
    WriteXf(out, {});
    for (const int format : {43, 44, 9, 41, 42})
        WriteXf(out, {.font = 1,
                      .numberFormat = static_cast<std::uint16_t>(format),
                      .style = true,
                      .attributes = 0x3E});
    if (!m_withLooks)
        return;
    // A white background is left unfilled, so the cell keeps its grid lines.
    for (const Shape& shape : m_shapes)
        for (std::size_t entry = 0; entry < m_palette.used(); ++entry) {
            const bool white = m_palette.colour(entry) == White;
            XfFields xf{.font = shape.font, .alignment = AlignmentOf(shape.look), .attributes = 0x3F};
            if (!white) {
                xf.pattern = 1;
                xf.patternColour = static_cast<std::uint16_t>(XlsPalette::FirstIndex + entry);
                xf.patternBackground = WindowText;
            }
            WriteXf(out, xf);
        }
}

} // namespace sq
