#pragma once
// Appends formatted paragraphs to a rich-text box: the summary of a results window and the row
// reports are both written one labelled paragraph at a time.

#include <QColor>
#include <QList>
#include <QString>

class QTextEdit;

namespace sq {

// One value of a paragraph; a highlighted value takes the value colour, others the label colour.
struct RichValue
{
    QString text;
    bool highlighted = true;
};

// How a paragraph looks. An invalid colour or a size of -1 leaves the box's current setting.
struct RichLineStyle
{
    int firstIndent = 0;   // points
    bool numbered = false; // bulleted paragraph
    QColor background;     // behind the added text
    QColor labelColour;
    QColor valueColour;
    int fontSize = -1; // points
    bool bold = false;
    bool italic = false;
    QList<qreal> tabStops; // points from the left edge
    Qt::Alignment alignment = Qt::AlignLeft;
    QString fontFamily; // empty: the box's default family
};

// The colour of ordinary text in boxes.
[[nodiscard]] QColor WindowTextColour();

// The colour itself when it reads well on the background (a contrast of at least 3 to 1, as
// for bold text), else the nearest shade of it, darker on a light background and lighter on a
// dark one, that does.
[[nodiscard]] QColor ReadableOn(const QColor& colour, const QColor& background);

// Appends one paragraph: the label followed by the values joined with ", ", then the requested
// number of empty lines. Values are written in regular style.
void WriteRichLine(QTextEdit* box, const RichLineStyle& style, const QString& label,
                   const QList<RichValue>& values, int emptyLinesAfter);

} // namespace sq
