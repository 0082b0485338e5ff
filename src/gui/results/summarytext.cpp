/*
 * Writes a results window's Summary page into a QTextEdit through WriteRichLine: a centred heading
 * and caption, then one line per parse option. Each option line puts its label at the first tab
 * stop and its value at the second. SummaryTabStops measures the strings in optionLabels in the
 * bold option font to place the second stop, so those strings must match the labels
 * WriteSummaryText writes, or a label may overrun the value column.
 */
#include "gui/results/summarytext.h"

#include "core/parser/records.h"
#include "gui/common/busypanel.h"
#include "gui/common/textcodec.h"
#include "gui/results/richline.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace sq {
namespace {

// Both stops are in points; ValueStop is the smallest value column.
constexpr qreal LabelStop = 15;
constexpr qreal ValueStop = 105;
constexpr int OptionFontSize = 8;

const QStringList& optionLabels()
{
    static const QStringList labels{QStringLiteral("Blast output filename"),
                                    QStringLiteral("Extract Accession Numbers (if any)"),
                                    QStringLiteral("Save output as multi CSV files"),
                                    QStringLiteral("Don't show repeated query names"),
                                    QStringLiteral("Permanent convertion using 'Local Regional Settings'"),
                                    QStringLiteral("Warnings"),
                                    QStringLiteral("Cutoff Identities"),
                                    QStringLiteral("Cutoff Positives")};
    return labels;
}

QString labelText(const QString& label)
{
    // The leading tab moves the label to the first stop, and the trailing tab moves the value to
    // the second.
    return QStringLiteral("\t") + label + QStringLiteral(": \t");
}

RichLineStyle optionStyle(const QTextEdit* box)
{
    RichLineStyle style;
    // Silver labels, shaded just enough to stay readable on the box's background.
    style.labelColour = ReadableOn(QColor(192, 192, 192), box->palette().color(QPalette::Base));
    style.valueColour = WindowTextColour();
    style.fontSize = OptionFontSize;
    style.bold = true;
    style.tabStops = SummaryTabStops(box);
    return style;
}

void writeOption(QTextEdit* box, const QString& label, const QString& value, int emptyLinesAfter)
{
    // Every option line uses the same style, so all values line up at the same stop.
    WriteRichLine(box, optionStyle(box), labelText(label), {RichValue{value, true}}, emptyLinesAfter);
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString separatorText(CsvMode csvMode)
{
    switch (csvMode) {
    case CsvMode::Comma:
        return QStringLiteral("Type \",\"");
    case CsvMode::Semicolon:
        return QStringLiteral("Type \";\"");
    // No separator mode is shown as "No".
    case CsvMode::None:
        break;
    }
    return QStringLiteral("No");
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
    // Three empty lines separate the heading from the options.
    WriteRichLine(box, subtitle, caption, {}, 3);
}

} // namespace

QList<qreal> SummaryTabStops(const QTextEdit* box)
{
    // Measured in the option font (8 pt bold) on the box's own device, since that is how the
    // labels are drawn.
    QFont bold = box->document()->defaultFont();
    bold.setPointSize(OptionFontSize);
    bold.setBold(true);
    const QFontMetricsF metrics(bold, box);
    qreal widest = 0;
    for (const QString& label : optionLabels())
        widest = std::max(widest, metrics.horizontalAdvance(label + QStringLiteral(": ")));
    // Pixels to points: a widest label of 300 px at 96 dpi is 225 pt, so the stops become {15,
    // max(105, 15+225+6)} = {15, 246}.
    const qreal points = widest * 72.0 / box->logicalDpiX();
    // A little room after the widest label, and never nearer than the usual stop.
    return {LabelStop, std::max(ValueStop, LabelStop + std::ceil(points) + 6)};
}

void WriteSummaryText(QTextEdit* box, const QString& caption, const ReportFile& report)
{
    writeHeading(box, caption);
    // Done once, after the heading, so the title is painted while the rest is written.
    QCoreApplication::processEvents();
    // Only the complete HSPs of a cut-off report were read: the name says so.
    const QString cutOff = report.CutOff ? QStringLiteral(" (cut off)") : QString();
    writeOption(box, QStringLiteral("Blast output filename"), fromReportBytes(report.FileName) + cutOff, 1);
    const ParseOptions& options = report.Options;
    writeOption(box, QStringLiteral("Extract Accession Numbers (if any)"), yesNo(options.extractAccessions),
                0);
    writeOption(box, QStringLiteral("Save output as multi CSV files"), separatorText(options.csvMode), 0);
    // The label is phrased negatively, so the stored flag is inverted.
    writeOption(box, QStringLiteral("Don't show repeated query names"), yesNo(!options.showRepeatedQueries),
                0);
    writeOption(box, QStringLiteral("Permanent convertion using 'Local Regional Settings'"),
                yesNo(options.regionalConversion), 1);
    const QString letters = fromReportBytes(options.conditions);
    // An empty conditions string is shown as "(none)" instead of a blank value.
    writeOption(box, QStringLiteral("Warnings"), letters.isEmpty() ? QStringLiteral("(none)") : letters, 0);
    writeOption(box, QStringLiteral("Cutoff Identities"),
                QString::number(options.cutoffIdentities) + QStringLiteral(" %"), 0);
    writeOption(box, QStringLiteral("Cutoff Positives"),
                QString::number(options.cutoffPositives) + QStringLiteral(" %"), 0);
    // Puts the cursor back at the start so the box shows the top of the summary.
    QTextCursor start(box->document());
    box->setTextCursor(start);
}

} // namespace sq
