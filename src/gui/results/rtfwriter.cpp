/*
 * Converts a QTextDocument to RTF in one pass. write() turns each block into a paragraph through
 * paragraph(), while fontIndex and colourIndex fill the font and colour tables as formats are met.
 * The header holds those tables, so it is built only after the body. Font 0 is the document's
 * default family (matching \deff0), and colour 0 is the automatic colour, so real colours are
 * numbered from 1. Pixel lengths become twips at the resolution given to the constructor.
 */
#include "gui/results/rtfwriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>

namespace sq {
namespace {

// RTF lengths are in twips, 1440 per inch.
constexpr int TwipsPerInch = 1440;
// Where a list item's text starts after its bullet or number, in twips.
constexpr int ListHang = 360;

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// Chooses the font table's family class by name only: "Consolas" matches "consol", for example.
bool isMonospaced(const QString& family)
{
    const QString name = family.toLower();
    return name.contains(QLatin1String("courier")) || name.contains(QLatin1String("mono")) ||
           name.contains(QLatin1String("consol"));
}

QByteArray alignmentWord(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // Checked in this order, so centre wins over the other bits; left or no bit gives \ql.
    if (horizontal & Qt::AlignHCenter)
        return "\\qc";
    if (horizontal & Qt::AlignJustify)
        return "\\qj";
    if (horizontal & Qt::AlignRight)
        return "\\qr";
    return "\\ql";
}

QByteArray tabKindWord(QTextOption::TabType type)
{
    switch (type) {
    case QTextOption::RightTab:
        return "\\tqr";
    case QTextOption::CenterTab:
        return "\\tqc";
    case QTextOption::DelimiterTab:
        return "\\tqdec";
    // Left is RTF's default tab kind, so no word is written.
    case QTextOption::LeftTab:
        break;
    }
    return {};
}

// One UTF-16 unit outside ASCII: \uN with N as a signed 16-bit number, then the fallback, which
// is the Latin-1 byte where there is one.
void appendUnicode(QByteArray& out, char16_t unit)
{
    const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    out += "\\u" + number(value);
    if (unit <= 0xFF)
        out += "\\'" + QByteArray::number(static_cast<int>(unit), 16).rightJustified(2, '0');
    else
        out += '?';
}

} // namespace

RtfWriter::RtfWriter(const QTextDocument& document, double pixelsPerInch)
    : m_document(document), m_pixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : 96.0)
{
}

QByteArray RtfWriter::write()
{
    // Both tables are reset so write() can run again, with the default family back in slot 0.
    m_fonts = {m_document.defaultFont().family()};
    m_colours.clear();
    QByteArray body;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        // \par goes between paragraphs, not after the last, so no empty paragraph is added at the
        // end.
        if (block != m_document.begin())
            body += "\\par\n";
        body += paragraph(block);
    }
    return header() + body + "}\n";
}

QByteArray RtfWriter::header() const
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + number(static_cast<int>(i));
        out += isMonospaced(m_fonts[i]) ? "\\fmodern\\fprq1" : "\\fswiss\\fprq2";
        out += "\\fcharset0 " + escapeText(m_fonts[i]) + ";}";
    }
    // The leading ';' is the empty automatic entry 0, which is why colourIndex adds 1.
    out += "}\n{\\colortbl;";
    for (const QColor& colour : m_colours)
        out += "\\red" + number(colour.red()) + "\\green" + number(colour.green()) + "\\blue" +
               number(colour.blue()) + ';';
    out += "}\n{\\*\\generator Sequora;}\\viewkind4\n";
    return out;
}

int RtfWriter::fontIndex(const QString& family)
{
    // Exact, case-sensitive match; a new family is appended and takes the next index.
    qsizetype index = m_fonts.indexOf(family);
    if (index < 0) {
        m_fonts.append(family);
        index = m_fonts.size() - 1;
    }
    return static_cast<int>(index);
}

int RtfWriter::colourIndex(const QColor& colour)
{
    const QColor plain = colour.toRgb();
    for (qsizetype i = 0; i < m_colours.size(); ++i) {
        // Compares rgb() values, so colours differing only in alpha share an entry.
        if (m_colours[i].rgb() == plain.rgb())
            return static_cast<int>(i) + 1;
    }
    m_colours.append(plain);
    return static_cast<int>(m_colours.size());
}

int RtfWriter::twips(double pixels) const
{
    // At 96 pixels per inch, 24 px → 24*1440/96 = 360 twips.
    return static_cast<int>(std::lround(pixels * TwipsPerInch / m_pixelsPerInch));
}

// The paragraph's properties, its mark's look (the look of an empty paragraph), then one group
// per run of text of one look.
QByteArray RtfWriter::paragraph(const QTextBlock& block)
{
    // \pard\plain clear the previous paragraph's settings; the block's own character format gives
    // an empty paragraph its look.
    QByteArray out = "\\pard\\plain" + paragraphFormat(block) + characterFormat(block.charFormat()) + ' ';
    if (const QTextList* list = block.textList()) {
        const QString item = list->itemText(block);
        out += "{\\plain" + characterFormat(block.charFormat()) + ' ';
        // A list item with no text (a bulleted list) gets \bullet; \tab then jumps to the stop
        // paragraphFormat sets at the text's indent.
        out += (item.isEmpty() ? QByteArray("\\bullet") : escapeText(item)) + "\\tab}";
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Empty fragments would only add empty groups.
        if (!fragment.isValid() || fragment.text().isEmpty())
            continue;
        out += "{\\plain" + characterFormat(fragment.charFormat()) + ' ' + escapeText(fragment.text()) + '}';
    }
    return out;
}

QByteArray RtfWriter::paragraphFormat(const QTextBlock& block) const
{
    const QTextBlockFormat format = block.blockFormat();
    // Left indent is the margin plus one indentWidth per indent level.
    double left = format.leftMargin() + format.indent() * m_document.indentWidth();
    double first = format.textIndent();
    QByteArray out = alignmentWord(format.alignment());
    QByteArray tabs;
    if (const QTextList* list = block.textList()) {
        left += list->format().indent() * m_document.indentWidth();
        // A hanging indent of 360 twips expressed in pixels: at 96 dpi, -360*96/1440 = -24 px,
        // which twips() turns back into -360, so the bullet sits left of the text.
        first = -ListHang * m_pixelsPerInch / TwipsPerInch;
        tabs += "\\tx" + number(twips(left));
    }
    if (first != 0)
        out += "\\fi" + number(twips(first));
    if (left != 0)
        out += "\\li" + number(twips(left));
    if (format.rightMargin() != 0)
        out += "\\ri" + number(twips(format.rightMargin()));
    if (format.topMargin() != 0)
        out += "\\sb" + number(twips(format.topMargin()));
    if (format.bottomMargin() != 0)
        out += "\\sa" + number(twips(format.bottomMargin()));
    for (const QTextOption::Tab& tab : format.tabPositions())
        out += tabKindWord(tab.type) + "\\tx" + number(twips(tab.position));
    return out + tabs;
}

QString RtfWriter::familyOf(const QTextCharFormat& format) const
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return m_document.defaultFont().family();
}

int RtfWriter::halfPointsOf(const QTextCharFormat& format) const
{
    // Qt reports 0 for an unset size; the document default, then 8 pt, fill in. RTF counts
    // half-points, so 10.5 pt gives \fs21.
    double points = format.fontPointSize();
    if (points <= 0)
        points = m_document.defaultFont().pointSizeF();
    if (points <= 0)
        points = 8;
    return static_cast<int>(std::lround(points * 2));
}

QByteArray RtfWriter::characterFormat(const QTextCharFormat& format)
{
    QByteArray out = "\\f" + number(fontIndex(familyOf(format))) + "\\fs" + number(halfPointsOf(format));
    // Any weight above Medium is written as bold.
    if (format.fontWeight() > QFont::Medium)
        out += "\\b";
    if (format.fontItalic())
        out += "\\i";
    if (format.fontUnderline())
        out += "\\ul";
    if (format.fontStrikeOut())
        out += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += "\\sub";
    const QBrush foreground = format.foreground();
    // No foreground brush maps to \cf0, the automatic colour.
    out += "\\cf" + number(foreground.style() == Qt::NoBrush ? 0 : colourIndex(foreground.color()));
    const QBrush background = format.background();
    if (background.style() != Qt::NoBrush)
        out += "\\chshdng0\\chcbpat" + number(colourIndex(background.color()));
    return out;
}

QByteArray RtfWriter::escapeText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        switch (unit) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            // Control words end with a space so following text is not read as part of them.
            out += "\\tab ";
            continue;
        case u'\n':
        // QTextEdit stores a line break inside a paragraph as U+2028; both it and '\n' become
        // \line.
        case QChar::LineSeparator:
            out += "\\line ";
            continue;
        case QChar::Nbsp:
            out += "\\~";
            continue;
        case QChar::ObjectReplacementCharacter:
            // Placeholders of embedded objects carry no text and are dropped.
            continue;
        default:
            break;
        }
        // Remaining control characters are dropped.
        if (unit < 0x20)
            continue;
        if (unit < 0x80)
            out += static_cast<char>(unit);
        else
            appendUnicode(out, unit);
    }
    return out;
}

} // namespace sq
