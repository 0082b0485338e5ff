#pragma once
// Keeps a percentage edit box holding a number no greater than its maximum while the user types.

class QLineEdit;

namespace sq {

// Turns the other decimal convention's separator into the program's, replaces a text that is no
// number by "0", and lowers a value above maximum to maximum. An empty box is left alone.
void CheckEditValue(QLineEdit* edit, int maximum);

} // namespace sq
