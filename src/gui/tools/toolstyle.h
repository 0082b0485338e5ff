#pragma once
// The look shared by the support tools' windows: their font, colours given as 0x00BBGGRR
// numbers, and coloured label texts.

#include <QColor>
#include <QFont>

class QLabel;

namespace sq {

// Tahoma 8 pt (the system substitutes a similar face where Tahoma is missing).
[[nodiscard]] QFont ToolFont();
// A colour number with blue in the high byte and red in the low byte.
[[nodiscard]] QColor BgrColour(int value);
// Colours a label's text through its palette (a style sheet would also reset its font).
void SetTextColour(QLabel* label, const QColor& colour);

} // namespace sq
