#pragma once
// Where the program keeps what it remembers between runs: text values under keys such as
// "group/name". The desktop program installs a store in the user's configuration folder; the
// batch tool and the tests keep theirs in memory.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sq {

class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    // The value stored under the key, or nothing when the key holds none.
    [[nodiscard]] virtual std::optional<std::string> value(std::string_view key) const = 0;
    virtual void setValue(std::string_view key, std::string_view value) = 0;
};

// Values held in memory for the life of the process.
class MemorySettingsStore final : public SettingsStore
{
public:
    [[nodiscard]] std::optional<std::string> value(std::string_view key) const override;
    void setValue(std::string_view key, std::string_view value) override;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

// The store in use: a memory store of the process unless another was installed.
[[nodiscard]] SettingsStore& settings();
// Installs a store (nullptr: back to the memory store); the caller keeps it alive meanwhile.
void SetSettingsStore(SettingsStore* store);

} // namespace sq
