/*
 * Turns report bytes into a QString as Latin-1 when they are ASCII or core judges them Latin-1,
 * and as UTF-8 otherwise; toStdString gives text back as UTF-8 bytes.
 */
#include "gui/common/textcodec.h"

#include "core/base/textdecoding.h"

#include <QStringDecoder>

namespace sq {

QString fromReportBytes(std::string_view bytes)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    if (IsAscii(bytes) || ReportTextEncoding(bytes) == TextEncoding::Latin1)
        return QString::fromLatin1(bytes.data(), size);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return utf8.decode(QByteArrayView(bytes.data(), size));
}

std::string toReportBytes(const QString& text)
{
    return text.toStdString();
}

} // namespace sq
