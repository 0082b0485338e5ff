/*
 * Backs SettingsStore with a QSettings file and falls back to an in-memory store when the file
 * cannot be used. useFile decides once, at construction, whether m_settings is set. From then on,
 * value and setValue go to the file when it is set and to m_memory otherwise. Keys and values
 * cross the boundary as UTF-8, and each path that leaves the file behind writes a note to the
 * error log.
 */
#include "gui/common/desktopsettings.h"

#include "core/base/errorlog.h"

#include <QFile>
#include <QFileInfo>

namespace sq {
namespace {

constexpr auto Origin = "DesktopSettings (gui/common/desktopsettings.cpp)";

QString keyText(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

void note(const QString& text)
{
    WriteErrorLogNote(Origin, text.toStdString());
}

// Moves a damaged file out of the way; true when the name is free again.
bool keepAside(const QString& fileName)
{
    const QString aside = fileName + QStringLiteral(".damaged");
    // QFile::rename does not overwrite an existing file, so an older ".damaged" copy is removed
    // first; otherwise a second damaged file could never be set aside.
    QFile::remove(aside);
    return QFile::rename(fileName, aside);
}

} // namespace

DesktopSettings::DesktopSettings()
{
    useFile(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("Sequora"), QStringLiteral("Sequora")));
}

DesktopSettings::DesktopSettings(const QString& fileName)
{
    useFile(std::make_unique<QSettings>(fileName, QSettings::IniFormat));
}

DesktopSettings::~DesktopSettings() = default;

void DesktopSettings::useFile(std::unique_ptr<QSettings> settings)
{
    const QString fileName = settings->fileName();
    const QFileInfo file(fileName);
    // An existing path that is not a readable regular file, or an access error, keeps the settings
    // in memory and leaves the file untouched.
    if ((file.exists() && (!file.isFile() || !file.isReadable())) ||
        settings->status() == QSettings::AccessError) {
        note(QStringLiteral("The settings file %1 cannot be read; settings are kept for this run "
                            "only. Check the file's permissions.")
                 .arg(fileName));
        return;
    }
    if (settings->status() == QSettings::NoError) {
        m_settings = std::move(settings);
        return;
    }
    // Any other status means the content could not be parsed: the object is discarded before its
    // file is moved aside.
    settings.reset();
    if (!keepAside(fileName)) {
        note(QStringLiteral("The settings file %1 is damaged and could not be moved aside; settings "
                            "are kept for this run only. Remove the file to start afresh.")
                 .arg(fileName));
        return;
    }
    note(QStringLiteral("The settings file %1 was damaged; it is kept as %1.damaged and the program "
                        "starts with its default settings.")
             .arg(fileName));
    // A fresh INI store on the now free name starts from empty, so every setting reads its
    // default.
    m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

QString DesktopSettings::fileName() const
{
    return m_settings ? m_settings->fileName() : QString();
}

std::optional<std::string> DesktopSettings::value(std::string_view key) const
{
    if (!m_settings)
        return m_memory.value(key);
    const QVariant stored = m_settings->value(keyText(key));
    // A missing key gives nullopt rather than an empty string.
    if (!stored.isValid())
        return std::nullopt;
    const QByteArray bytes = stored.toString().toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void DesktopSettings::setValue(std::string_view key, std::string_view value)
{
    if (!m_settings) {
        m_memory.setValue(key, value);
        return;
    }
    m_settings->setValue(keyText(key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

} // namespace sq
