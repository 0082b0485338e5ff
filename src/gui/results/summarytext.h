#pragma once
// The text of a results window's Summary page: the report file and the options it was parsed
// with, as labelled paragraphs.

#include <QList>
#include <QString>

class QTextEdit;

namespace sq {

struct ReportFile;

// The tab stops of the option lines, in points: the labels start at the first; the second
// lies past the widest label in the box's bold font, so every value starts in one column.
[[nodiscard]] QList<qreal> SummaryTabStops(const QTextEdit* box);

// Writes the summary from the top of an empty box. Pending events are processed once, after
// the heading, so that a large window paints its title while the rest is written.
void WriteSummaryText(QTextEdit* box, const QString& caption, const ReportFile& report);

} // namespace sq
