/*
 * Appends formatted paragraphs to a QTextEdit. Each WriteRichLine opens its paragraph through
 * startParagraph, which reads a property on the box to tell whether the empty first block is still
 * unused. Point measures become pixels through the box's horizontal logical DPI. ReadableOn shifts
 * a colour until its luminance contrast with the background reaches 3 to 1.
 */
#include "gui/results/richline.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace sq {
namespace {

constexpr auto WrittenMark = "sqRichWritten";

qreal pointsToPixels(const QTextEdit* box, qreal points)
{
    // There are 72 points per inch; at 96 dpi, 12 points give 16 pixels.
    return points * box->logicalDpiX() / 72.0;
}

// Starts the paragraph to write: the first block of a box nothing was written to yet, else a new
// block at the end.
QTextCursor startParagraph(QTextEdit* box)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    // The mark stays set after the first paragraph; only clearing it, as WriteSummary does, lets
    // the next paragraph reuse the first block.
    if (box->property(WrittenMark).toBool())
        cursor.insertBlock();
    box->setProperty(WrittenMark, true);
    return cursor;
}

QTextBlockFormat paragraphFormat(const QTextEdit* box, const RichLineStyle& style)
{
    QTextBlockFormat format;
    QList<QTextOption::Tab> tabs;
    for (const qreal stop : style.tabStops)
        tabs.append(QTextOption::Tab(pointsToPixels(box, stop), QTextOption::LeftTab));
    format.setTabPositions(tabs);
    format.setTextIndent(pointsToPixels(box, style.firstIndent));
    format.setAlignment(style.alignment);
    return format;
}

QTextCharFormat labelFormat(const RichLineStyle& style, bool hasLabel)
{
    QTextCharFormat format;
    // Each setting is applied only when given, and the label colour only when there is label text.
    if (style.background.isValid())
        format.setBackground(style.background);
    if (style.labelColour.isValid() && hasLabel)
        format.setForeground(style.labelColour);
    if (style.fontSize != -1)
        format.setFontPointSize(style.fontSize);
    if (!style.fontFamily.isEmpty())
        format.setFontFamilies({style.fontFamily});
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    return format;
}

double relativeLuminance(const QColor& colour)
{
    auto channel = [](double value) {
        // This linearises a 0..1 channel; for example, 0.5 gives (0.555/1.055)^2.4, about 0.214.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The ratio runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double MinimumContrast = 3.0;

} // namespace

QColor ReadableOn(const QColor& colour, const QColor& background)
{
    if (!colour.isValid() || !background.isValid())
        return colour;
    // A light background (luminance above 0.5) darkens the colour by 10% steps; a dark one
    // lightens it by 15% steps. After 20 steps the last shade is returned whatever its contrast.
    const bool darken = relativeLuminance(background) > 0.5;
    QColor shade = colour;
    for (int step = 0; step < 20 && contrast(shade, background) < MinimumContrast; ++step)
        shade = darken ? shade.darker(110) : shade.lighter(115);
    return shade;
}

QColor WindowTextColour()
{
    return QPalette().color(QPalette::Active, QPalette::WindowText);
}

void WriteRichLine(QTextEdit* box, const RichLineStyle& style, const QString& label,
                   const QList<RichValue>& values, int emptyLinesAfter)
{
    QTextCursor cursor = startParagraph(box);
    cursor.setBlockFormat(paragraphFormat(box, style));
    // The block becomes a one-item disc list.
    if (style.numbered) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        cursor.createList(list);
    }
    const QTextCharFormat labelLook = labelFormat(style, !label.isEmpty());
    // Lines of a multi-line label become paragraphs of the same format, as alignments need.
    QString labelText = label;
    labelText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    labelText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.insertText(labelText, labelLook);
    // Values keep the label's colour, size, family and background, but never its bold or italic.
    QTextCharFormat valueLook = labelLook;
    valueLook.setFontWeight(QFont::Normal);
    valueLook.setFontItalic(false);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            cursor.insertText(QStringLiteral(", "), valueLook);
        const RichValue& value = values[i];
        // A value that is not highlighted takes the label colour, or the box's colour when that is
        // invalid.
        const QColor colour = value.highlighted ? style.valueColour : style.labelColour;
        QTextCharFormat look = valueLook;
        if (colour.isValid())
            look.setForeground(colour);
        cursor.insertText(value.text, look);
    }
    QTextBlockFormat plain;
    plain.setAlignment(style.alignment);
    QTextCharFormat emptyLook;
    if (style.fontSize != -1)
        emptyLook.setFontPointSize(style.fontSize);
    // Empty lines carry only the alignment and font size, with no tab stops, indent or list.
    for (int i = 0; i < emptyLinesAfter; ++i)
        cursor.insertBlock(plain, emptyLook);
}

} // namespace sq
