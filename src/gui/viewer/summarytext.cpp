/*
 * Writes a results window's Summary page as styled lines through WriteRichLine. A centred heading
 * comes first: a large bold title and the caption in grey. Then come labelled option lines whose
 * grey label sits at the first tab stop and whose value sits at the second. Numeric and flag
 * fields of the parsed options are turned into words: Yes or No, the separator type, percentages,
 * or "(none)" for an empty warning text. Blank lines after the file name and after the regional
 * setting divide the options into groups. Finally the cursor goes back to the start.
 */
#include "gui/viewer/summarytext.h"

#include "core/parser/records.h"
#include "gui/shell/busypanelx.h"
#include "gui/viewer/richline.h"
#include "gui/viewer/textcodec.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace sq {
namespace {

// With tab stops 15 and 105, a line's leading tab indents the label and the tab after the colon
// aligns every value in one column.
RichLineStyle optionStyle()
{
    RichLineStyle style;
    style.labelColour = QColor(192, 192, 192);
    style.valueColour = WindowTextColour();
    style.fontSize = 8;
    style.bold = true;
    style.tabStops = {15, 105};
    return style;
}

void writeOption(QTextEdit* box, const QString& label, const QString& value, int emptyLinesAfter)
{
    // The label text is "\t" + label + ": \t", so "Cutoff Positives" becomes "\tCutoff Positives:
    // \t" and the value follows at stop 105.
    WriteRichLine(box, optionStyle(), QStringLiteral("\t") + label + QStringLiteral(": \t"),
                  {RichValue{value, true}}, emptyLinesAfter);
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Mode 1 shows "Type \",\"", mode 2 "Type \";\"", and any other number, 0 included, "No".
QString separatorText(int multiCsvMode)
{
    switch (multiCsvMode) {
    case 1:
        return QStringLiteral("Type \",\"");
    case 2:
        return QStringLiteral("Type \";\"");
    default:
        return QStringLiteral("No");
    }
}

void writeHeading(QTextEdit* box, const QString& caption)
{
    RichLineStyle title;
    title.alignment = Qt::AlignHCenter;
    title.labelColour = DesktopColour();
    title.fontSize = 14;
    title.bold = true;
    WriteRichLine(box, title, QStringLiteral("Summary Report"), {}, 0);
    RichLineStyle subtitle;
    subtitle.alignment = Qt::AlignHCenter;
    subtitle.labelColour = QColor(128, 128, 128);
    subtitle.fontSize = 8;
    // The three empty lines after the caption set the heading apart from the options.
    WriteRichLine(box, subtitle, caption, {}, 3);
}

} // namespace

void WriteSummaryText(QTextEdit* box, const QString& caption, const Blast_Rec1& options)
{
    writeHeading(box, caption);
    QCoreApplication::processEvents();
    writeOption(box, QStringLiteral("Blast output filename"), fromReportBytes(options.FileName), 1);
    writeOption(box, QStringLiteral("Extract Accession Numbers (if any)"),
                yesNo(options.ExtractAccessions == 1), 0);
    writeOption(box, QStringLiteral("Save output as multi CSV files"), separatorText(options.MultiCsvMode),
                0);
    // The answer is inverted: ShowRepeatedQueries == 0 means repeated names are hidden, so this
    // line reads "Yes".
    writeOption(box, QStringLiteral("Don't show repeated query names"),
                yesNo(options.ShowRepeatedQueries == 0), 0);
    writeOption(box, QStringLiteral("Permanent convertion using 'Local Regional Settings'"),
                yesNo(options.RegionalConversion == 1), 1);
    const QString letters = fromReportBytes(options.Conditions);
    // An empty warning text is shown as "(none)" instead of a blank value.
    writeOption(box, QStringLiteral("Warnings"), letters.isEmpty() ? QStringLiteral("(none)") : letters, 0);
    writeOption(box, QStringLiteral("Cutoff Identities"),
                QString::number(options.CutoffIdentities) + QStringLiteral(" %"), 0);
    writeOption(box, QStringLiteral("Cutoff Positives"),
                QString::number(options.CutoffPositives) + QStringLiteral(" %"), 0);
    // A fresh cursor at the document's start, set as the box's cursor, scrolls the view back to
    // the heading after writing.
    QTextCursor start(box->document());
    box->setTextCursor(start);
}

} // namespace sq
