#pragma once
// A read-only view of a Windows-style registry: root keys, key paths and named values. The
// program only reads it to find outside applications and the mail program. On Linux the
// desktop's own settings answer the few keys that have a meaning here; tests install an
// in-memory registry instead.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace sq {

using RegistryValue = std::variant<std::string, std::int64_t>;

class Registry
{
public:
    virtual ~Registry() = default;
    // Whether the key (root name such as "HKEY_LOCAL_MACHINE", and path below it) exists.
    [[nodiscard]] virtual bool keyExists(const std::string& root, const std::string& path) const = 0;
    // A value of an existing key; an empty name is the key's default value.
    [[nodiscard]] virtual std::optional<RegistryValue> value(const std::string& root, const std::string& path,
                                                             const std::string& name) const = 0;
};

// Keys and values set by hand (tests, or an environment with no desktop).
class MemoryRegistry final : public Registry
{
public:
    void setValue(const std::string& root, const std::string& path, const std::string& name,
                  RegistryValue value);
    void addKey(const std::string& root, const std::string& path);
    [[nodiscard]] bool keyExists(const std::string& root, const std::string& path) const override;
    [[nodiscard]] std::optional<RegistryValue> value(const std::string& root, const std::string& path,
                                                     const std::string& name) const override;

private:
    static std::string keyName(const std::string& root, const std::string& path);
    std::map<std::string, std::map<std::string, RegistryValue>> m_keys;
};

// The Linux desktop seen as a registry: HKEY_CLASSES_ROOT\mailto\shell\open\command answers
// with the desktop's mailto handler as a quoted command; every other key does not open.
class DesktopRegistry final : public Registry
{
public:
    [[nodiscard]] bool keyExists(const std::string& root, const std::string& path) const override;
    [[nodiscard]] std::optional<RegistryValue> value(const std::string& root, const std::string& path,
                                                     const std::string& name) const override;
};

// The registry the program reads; the desktop one unless another was installed.
[[nodiscard]] const Registry& registry();
void SetRegistry(const Registry* replacement);

} // namespace sq
