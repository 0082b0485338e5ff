/*
 * Turns a QTextEdit's selection into clipboard data. It copies the selection into a scratch
 * document and writes it as RTF through RtfWriter, then adds HTML and plain text.
 */
#include "gui/results/richtextclipboard.h"

#include "gui/results/rtfwriter.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace sq {

QMimeData* RichTextMimeData(const QTextEdit* box)
{
    const QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection())
        return nullptr;
    const QTextDocumentFragment fragment = cursor.selection();
    QTextDocument selection;
    // The scratch document takes the box's default font and indent width, so the RTF measures
    // match the box.
    selection.setDefaultFont(box->document()->defaultFont());
    selection.setIndentWidth(box->document()->indentWidth());
    QTextCursor(&selection).insertFragment(fragment);
    const QByteArray rtf = RtfWriter(selection, box->logicalDpiX()).write();

    // The caller owns the new QMimeData; CopyRichText hands it to the clipboard, which takes
    // ownership.
    auto* data = new QMimeData;
    // The same RTF bytes are offered under three MIME names.
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("text/richtext"), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
    data->setHtml(fragment.toHtml());
    data->setText(fragment.toPlainText());
    return data;
}

void CopyRichText(const QTextEdit* box)
{
    if (QMimeData* data = RichTextMimeData(box))
        QApplication::clipboard()->setMimeData(data);
}

} // namespace sq
