#pragma once
// Writes a QTextDocument as a Rich Text Format document that word processors read back with
// its looks: fonts, sizes, bold, italic, underline, text and background colours, paragraph
// alignment, indents, spacing, tab stops and line breaks. Characters outside ASCII are
// written as \uN escapes with a fallback character for readers that do not know them.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;

namespace sq {

class RtfWriter final
{
public:
    // pixelsPerInch: the resolution the document's indents and tab stops are measured in
    // (the logical resolution of the box that laid it out).
    explicit RtfWriter(const QTextDocument& document, double pixelsPerInch = 96.0);

    // The whole document as RTF (7-bit ASCII bytes).
    [[nodiscard]] QByteArray write();

    // Text escaped for RTF: backslash and braces, tabs and line breaks as control words,
    // characters above 127 as \uN followed by a fallback character.
    [[nodiscard]] static QByteArray escapeText(const QString& text);

private:
    [[nodiscard]] int fontIndex(const QString& family);
    [[nodiscard]] int colourIndex(const QColor& colour);
    [[nodiscard]] QByteArray header() const;
    [[nodiscard]] QByteArray paragraph(const QTextBlock& block);
    [[nodiscard]] QByteArray paragraphFormat(const QTextBlock& block) const;
    [[nodiscard]] QByteArray characterFormat(const QTextCharFormat& format);
    [[nodiscard]] QString familyOf(const QTextCharFormat& format) const;
    [[nodiscard]] int halfPointsOf(const QTextCharFormat& format) const;
    [[nodiscard]] int twips(double pixels) const;

    const QTextDocument& m_document;
    double m_pixelsPerInch;
    QStringList m_fonts;
    QList<QColor> m_colours; // the colour table after its automatic entry 0
};

} // namespace sq
