#include "gui/common/textcodec.h"

#include <QStringDecoder>

namespace sq {

QString fromReportBytes(std::string_view bytes)
{
    bool plainAscii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            plainAscii = false;
            break;
        }
    }
    const auto size = static_cast<qsizetype>(bytes.size());
    if (plainAscii)
        return QString::fromLatin1(bytes.data(), size);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), size));
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), size);
}

std::string toReportBytes(const QString& text)
{
    return text.toStdString();
}

} // namespace sq
