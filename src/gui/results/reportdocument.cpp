/*
 * Fills a QTextEdit with the report of one table row. The report runs: a centred heading, the key
 * fields, an HSP map when one exists, the other plain fields, the program and database lines for
 * report type 1, then the sequence columns in a fixed-pitch font. Each line goes through
 * WriteRichLine with its own style. Captions are compared to request.keyFields without regard to
 * case. Sequence columns are those whose caption contains one of two keyword captions. Table
 * column 0 is never written.
 */
#include "gui/results/reportdocument.h"

#include "core/grid/gridtable.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/records.h"
#include "gui/common/busypanel.h"
#include "gui/common/textcodec.h"
#include "gui/render/hspmap.h"
#include "gui/results/richline.h"
#include "gui/results/rowreport.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

namespace sq {
namespace {

// The last WriteRichLine argument rises from 0 to 1 for fields, and from 1 to 2 for sequences,
// when the text is longer than this.
constexpr qsizetype LongText = 100;
const QColor Grey(0x80, 0x80, 0x80);
const QColor Green(0x00, 0x80, 0x00);

QString upper(const QString& text)
{
    return text.toUpper();
}

// A caption counts as a sequence when it contains either keyword caption anywhere, ignoring case.
bool isSequenceCaption(const QString& caption)
{
    const QString text = upper(caption);
    return text.contains(upper(fromReportBytes(ColumnKeywords.captions.alignedSequence))) ||
           text.contains(upper(fromReportBytes(ColumnKeywords.captions.alignment)));
}

// Empty slots in keyFields never match.
bool isKeyField(const RowReportRequest& request, const QString& caption)
{
    for (const QString& slot : request.keyFields) {
        if (!slot.isEmpty() && upper(slot) == upper(caption))
            return true;
    }
    return false;
}

QString oneLine(QString text)
{
    // CRLF is replaced first, so "a\r\nb" becomes "a b" with one space, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void emptyLines(QTextEdit* box, int count)
{
    for (int i = 0; i < count; ++i)
        WriteRichLine(box, RichLineStyle{}, QString(), {}, 0);
}

void writeHeading(QTextEdit* box, const RowReportRequest& request)
{
    RichLineStyle heading;
    heading.alignment = Qt::AlignHCenter;
    heading.labelColour = DesktopColour();
    heading.fontSize = 14;
    heading.bold = true;
    WriteRichLine(box, heading, request.tabCaption + QStringLiteral(" Report"), {}, 0);
    RichLineStyle subtitle;
    subtitle.alignment = Qt::AlignHCenter;
    subtitle.labelColour = Grey;
    subtitle.fontSize = 8;
    WriteRichLine(box, subtitle, request.resultsCaption, {}, 4);
}

void writeKeyFields(QTextEdit* box, const RowReportRequest& request)
{
    const GridTable& table = *request.table;
    RichLineStyle style;
    style.labelColour = DesktopColour();
    style.valueColour = WindowTextColour();
    style.fontSize = 10;
    style.bold = true;
    style.tabStops = {105};
    // Key fields appear in keyFields order, not column order. Each slot writes only its first
    // matching column, and a slot with no match writes nothing.
    for (const QString& slot : request.keyFields) {
        if (slot.isEmpty())
            continue;
        for (int column = 1; column < table.columnCount(); ++column) {
            const QString caption = fromReportBytes(table.caption(column));
            if (upper(caption) != upper(slot))
                continue;
            const QString cell = fromReportBytes(table.cellText(request.row, column));
            WriteRichLine(box, style, QStringLiteral(" ") + caption + QStringLiteral(": "),
                          {RichValue{QStringLiteral("\t") + cell, true}}, 0);
            break;
        }
    }
}

void writeField(QTextEdit* box, const QString& caption, const QString& value)
{
    RichLineStyle style;
    style.labelColour = Green;
    style.valueColour = WindowTextColour();
    style.fontSize = 8;
    style.bold = true;
    style.tabStops = {15, 120};
    const QString text = oneLine(value);
    // The caption follows one tab and the value a space and a tab, lining up on the stops at 15
    // and 120; a 150-character value passes 1 as the last argument.
    WriteRichLine(box, style, QStringLiteral("\t") + caption + QStringLiteral(":"),
                  {RichValue{QStringLiteral(" \t") + text, true}}, text.size() > LongText ? 1 : 0);
}

void writeFields(QTextEdit* box, const RowReportRequest& request)
{
    const GridTable& table = *request.table;
    for (int column = 1; column < table.columnCount(); ++column) {
        const QString caption = fromReportBytes(table.caption(column));
        // Each column that is neither a key field nor a sequence is written here.
        if (!isKeyField(request, caption) && !isSequenceCaption(caption))
            writeField(box, caption, fromReportBytes(table.cellText(request.row, column)));
    }
}

void writeParseLines(QTextEdit* box, const RowReportRequest& request)
{
    // The record is optional; without it no program or database line is written.
    if (request.record == nullptr)
        return;
    const ParseRecord& record = *request.record;
    if (!record.Report.ProgramLine.empty())
        writeField(box, QStringLiteral("Program"), fromReportBytes(record.Report.ProgramLine));
    if (!record.Report.DatabaseName.empty())
        writeField(box, QStringLiteral("Database"), fromReportBytes(record.Report.DatabaseName));
}

void writeSequences(QTextEdit* box, const RowReportRequest& request)
{
    const GridTable& table = *request.table;
    RichLineStyle label;
    label.fontFamily = QStringLiteral("Tahoma");
    label.labelColour = Green;
    label.fontSize = 8;
    label.bold = true;
    label.tabStops = {15, 120};
    RichLineStyle sequence;
    sequence.fontFamily = QStringLiteral("Courier New");
    sequence.labelColour = WindowTextColour();
    sequence.fontSize = 8;
    sequence.firstIndent = 30;
    for (int column = 1; column < table.columnCount(); ++column) {
        const QString caption = fromReportBytes(table.caption(column));
        if (isKeyField(request, caption) || !isSequenceCaption(caption))
            continue;
        // The caption line has one empty value. The sequence follows on its own line, indented 30,
        // in Courier New.
        WriteRichLine(box, label, QStringLiteral("\t") + caption + QStringLiteral(":"), {RichValue{}}, 0);
        const QString cell = fromReportBytes(table.cellText(request.row, column));
        WriteRichLine(box, sequence, cell, {}, cell.size() > LongText ? 2 : 1);
    }
}

// The map of the row's HSP on the query and the subject, under the key fields (rows of hits only).
void writeHspMap(QTextEdit* box, const RowReportRequest& request)
{
    const QImage map = HspMapImage(*request.table, request.row);
    // A null image means the row has no map; nothing is inserted.
    if (map.isNull())
        return;
    QTextDocument* document = box->document();
    const QString name = QStringLiteral("sequora-hsp-map.png");
    // The image is registered as a document resource under this name, and the image format below
    // refers to it by the same name.
    document->addResource(QTextDocument::ImageResource, QUrl(name), map);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setTopMargin(6);
    cursor.insertBlock(block, QTextCharFormat());
    QTextImageFormat image;
    image.setName(name);
    // The size is divided by the device pixel ratio so the map shows at its logical size; 800 px
    // at ratio 2 shows 400 wide.
    image.setWidth(map.width() / map.devicePixelRatio());
    image.setHeight(map.height() / map.devicePixelRatio());
    cursor.insertImage(image);
}

} // namespace

void WriteRowReport(QTextEdit* box, const RowReportRequest& request)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    writeHeading(box, request);
    writeKeyFields(box, request);
    writeHspMap(box, request);
    emptyLines(box, 2);
    writeFields(box, request);
    // The program and database lines are written only when reportType is 1.
    if (request.reportType == 1) {
        emptyLines(box, 1);
        writeParseLines(box, request);
    }
    emptyLines(box, 2);
    writeSequences(box, request);
    // The cursor goes back to the start of the document, so the box opens at the top of the
    // report.
    box->setTextCursor(QTextCursor(box->document()));
}

} // namespace sq
