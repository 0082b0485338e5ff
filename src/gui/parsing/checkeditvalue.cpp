/*
 * Corrects a cut-off edit box in place as the user types.
 */
#include "gui/parsing/checkeditvalue.h"

#include "core/base/formats.h"
#include "core/parser/numberformat.h"

#include <QLineEdit>
#include <QString>

namespace sq {

void CheckEditValue(QLineEdit* edit, int maximum)
{
    if (edit->text().isEmpty())
        return;
    const QLatin1Char swapped(RegionalFormats.SwappedFormat.decimalSeparator);
    const QLatin1Char own(RegionalFormats.ProgramFormat.decimalSeparator);
    QString text = edit->text();
    if (swapped != own && text.contains(swapped)) {
        // Only the first such separator changes: "12,5" becomes "12.5" when the program uses ".";
        // the caret goes back to where it was, since setText would move it.
        const int caret = edit->cursorPosition();
        text[text.indexOf(swapped)] = own;
        edit->setText(text);
        edit->setCursorPosition(caret);
    }
    const std::optional<double> value = ReadFloat(edit->text().toStdString(), RegionalFormats.ProgramFormat);
    if (!value) {
        edit->setText(QStringLiteral("0"));
        edit->end(false);
    } else if (*value > maximum) {
        edit->setText(QString::number(maximum));
        edit->end(false);
    }
}

} // namespace sq
