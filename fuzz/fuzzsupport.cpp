#include "fuzzsupport.h"

#include "core/parser/columnkeywords.h"
#include "core/shell/formats.h"
#include "core/shell/messages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sq::fuzz {
namespace {

class SilentSink final : public MessageSink
{
public:
    int show(const ErrorMessage&) override { return 1; }
};

} // namespace

void InitOnce()
{
    static const bool done = [] {
        static SilentSink sink;
        SetMessageSink(&sink);
        Formato0 = MakeFormats(FormatSettings{});
        SetColumnKeywords();
        return true;
    }();
    (void)done;
}

const std::string& ScratchFolder()
{
    // Never destroyed, so the exit handler that removes the folder can still read it.
    static const std::string* folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("sq_fuzz_" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(path);
        auto* name = new std::string(path.string());
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(ScratchFolder(), error);
        });
        return name;
    }();
    return *folder;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes)
{
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void RemoveScratchFiles(std::string_view prefix)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error))
        if (entry.path().filename().string().starts_with(prefix))
            std::filesystem::remove(entry.path(), error);
}

FormatSettings RegionalSettings(unsigned index)
{
    FormatSettings settings;
    switch (index % 5) {
    case 1:
        settings = {',', '.', '.', ':', "dd.MM.yyyy", "dddd, d. MMMM yyyy"};
        break;
    case 2:
        settings = {',', ' ', '/', ':', "dd/MM/yyyy", "dddd d MMMM yyyy"};
        break;
    case 3:
        settings = {'.', '\0', '-', ':', "yyyy-MM-dd", "yyyy MMMM d, dddd"};
        break;
    case 4:
        settings = {'.', '\'', '.', ':', "dd.MM.yy", "dddd, d. MMMM yyyy"};
        break;
    default:
        break;
    }
    return settings;
}

std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) noexcept
{
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, nul), text.substr(nul + 1)};
}

} // namespace sq::fuzz
