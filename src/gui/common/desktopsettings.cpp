#include "gui/common/desktopsettings.h"

namespace sq {
namespace {

QString keyText(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

DesktopSettings::DesktopSettings()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Sequora"),
                 QStringLiteral("Sequora"))
{
}

std::optional<std::string> DesktopSettings::value(std::string_view key) const
{
    const QVariant stored = m_settings.value(keyText(key));
    if (!stored.isValid())
        return std::nullopt;
    const QByteArray bytes = stored.toString().toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void DesktopSettings::setValue(std::string_view key, std::string_view value)
{
    m_settings.setValue(keyText(key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

} // namespace sq
