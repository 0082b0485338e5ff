#pragma once
// The desktop program's settings store: QSettings in the user's configuration folder
// ($XDG_CONFIG_HOME/Sequora/Sequora.conf, by default ~/.config/Sequora/Sequora.conf).

#include "core/platform/settingsstore.h"

#include <QSettings>

namespace sq {

class DesktopSettings final : public SettingsStore
{
public:
    DesktopSettings();

    [[nodiscard]] std::optional<std::string> value(std::string_view key) const override;
    void setValue(std::string_view key, std::string_view value) override;

private:
    mutable QSettings m_settings;
};

} // namespace sq
