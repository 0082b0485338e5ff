#pragma once
// The text of a results window's Summary page: the report file and the options it was parsed
// with, as labelled paragraphs.

#include <QString>

class QTextEdit;

namespace sq {

struct Blast_Rec1;

// Writes the summary from the top of an empty box. Pending events are processed once, after
// the heading, so that a large window paints its title while the rest is written.
void WriteSummaryText(QTextEdit* box, const QString& caption, const Blast_Rec1& options);

} // namespace sq
