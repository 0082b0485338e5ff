#pragma once
// The desktop program's settings store: QSettings in the user's configuration folder
// ($XDG_CONFIG_HOME/Sequora/Sequora.conf, by default ~/.config/Sequora/Sequora.conf).
// A settings file that cannot be read is never used: a damaged one is kept aside as
// "<name>.damaged" and the program starts again from its defaults; one it may not read leaves
// the settings in memory for this run. Either way the error log gets a note.

#include "core/platform/settingsstore.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace sq {

class DesktopSettings final : public SettingsStore
{
public:
    DesktopSettings();
    // The settings in a given file (INI format).
    explicit DesktopSettings(const QString& fileName);
    ~DesktopSettings() override;

    [[nodiscard]] std::optional<std::string> value(std::string_view key) const override;
    void setValue(std::string_view key, std::string_view value) override;

    // The file in use; empty when the settings live in memory only.
    [[nodiscard]] QString fileName() const;

private:
    void useFile(std::unique_ptr<QSettings> settings);

    std::unique_ptr<QSettings> m_settings;
    MemorySettingsStore m_memory;
};

} // namespace sq
