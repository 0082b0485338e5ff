/*
 * Keeps the settings store in use: calls go to an installed store, and otherwise to a memory store
 * made on first use.
 */
#include "core/platform/settingsstore.h"

namespace sq {
namespace {

SettingsStore* g_store = nullptr;

} // namespace

std::optional<std::string> MemorySettingsStore::value(std::string_view key) const
{
    // The transparent comparator lets find take the string_view without building a string.
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

void MemorySettingsStore::setValue(std::string_view key, std::string_view value)
{
    // Overwrites any value already held under the key.
    m_values.insert_or_assign(std::string(key), std::string(value));
}

SettingsStore& settings()
{
    static MemorySettingsStore memory;
    return g_store != nullptr ? *g_store : memory;
}

void SetSettingsStore(SettingsStore* store)
{
    g_store = store;
}

} // namespace sq
