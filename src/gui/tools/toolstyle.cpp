/*
 * Provides the shared tool font, converts colour numbers in blue-green-red order, and colours
 * label text.
 */
#include "gui/tools/toolstyle.h"

#include <QLabel>
#include <QPalette>

namespace sq {

QFont ToolFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return font;
}

QColor BgrColour(int value)
{
    // The low byte is red. For 0x00FF8000, red is 0x00, green 0x80 and blue 0xFF.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    // Changes only the WindowText role in a copy of the label's palette, so its other colours
    // stay.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace sq
