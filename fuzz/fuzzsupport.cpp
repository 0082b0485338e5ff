/*
 * Sets up the state the fuzz targets share and runs one report parse per input. A target calls
 * InitOnce first, reads its options from the front of the input through OptionBytes and
 * TakeParseOptions, writes the rest with WriteScratchFile, then hands the file to
 * ParseScratchReport. The scratch folder is made once per process and removed by an exit handler.
 * ParseScratchReport replaces the global RegionalFormats on every run, so the formats in force
 * always follow bit 7 of the latest run's flags.
 */
#include "fuzzsupport.h"

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sq::fuzz {
namespace {

class SilentSink final : public MessageSink
{
public:
    // Returns 1 for every message without looking at it.
    int show(const ErrorMessage&) override { return 1; }
};

class CountingSink final : public ParsedRowSink
{
public:
    // Adds up the lengths of three text fields of each row, so every row's strings are read.
    void takeRow(const HspRow& row) override
    {
        bytes += row.AlignmentText.size() + row.QueryName.size() + row.SubjectName.size();
    }
    std::size_t bytes = 0;
};

// Answers bit n of flags as 0 or 1; for example flags 0x0C with n 2 gives 1.
std::uint8_t bit(std::uint8_t flags, int n)
{
    return static_cast<std::uint8_t>((flags >> n) & 1);
}

} // namespace

void InitOnce()
{
    // A function-local static is initialized once, even under concurrent calls, so later calls do
    // nothing; the sink is static so it outlives the pointer handed to SetMessageSink.
    static const bool done = [] {
        static SilentSink sink;
        SetMessageSink(&sink);
        // A default FormatSettings is the same setting that RegionalSettings gives for index 0.
        RegionalFormats = MakeFormats(FormatSettings{});
        SetColumnKeywords();
        return true;
    }();
    (void)done;
}

const std::string& ScratchFolder()
{
    // Never destroyed, so the exit handler that removes the folder can still read it.
    static const std::string* folder = [] {
        // The process id in the name gives each of several fuzzing processes its own folder.
        const auto path = std::filesystem::temp_directory_path() /
                          ("sq_fuzz_" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(path);
        auto* name = new std::string(path.string());
        // Registered once, inside the one-time initializer; the handler calls ScratchFolder again,
        // which only answers the existing string, and the error_code overload keeps a failed
        // removal from throwing at exit.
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
    // Truncation makes each run replace the previous input of the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void RemoveScratchFiles(std::string_view prefix)
{
    std::error_code error;
    // The error_code overloads make a missing folder or an unremovable entry end or skip quietly
    // instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error))
        if (entry.path().filename().string().starts_with(prefix))
            std::filesystem::remove(entry.path(), error);
}

FormatSettings RegionalSettings(unsigned index)
{
    FormatSettings settings;
    // The index wraps: 7 gives case 2, and 0, 5 or 10 keep the default settings.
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

ParseOptions TakeParseOptions(OptionBytes& options, std::span<const char* const> conditions)
{
    ParseOptions parse;
    // Four bytes are taken in this order; % 101 maps 0..255 onto 0..100, so 250 becomes 48. The
    // condition index is also taken modulo the count, so conditions must not be empty.
    parse.flags = options.take();
    parse.cutoffIdentities = static_cast<std::uint8_t>(options.take() % 101);
    parse.cutoffPositives = static_cast<std::uint8_t>(options.take() % 101);
    parse.conditions = conditions[options.take() % conditions.size()];
    return parse;
}

void ParseScratchReport(const std::string& report, const ParseOptions& options)
{
    const std::uint8_t flags = options.flags;
    // Only setting 1 (comma decimal) or the default can be chosen here.
    RegionalFormats = MakeFormats(RegionalSettings((flags & 0x80) != 0 ? 1 : 0));
    const bool multiCsv = (flags & 1) != 0;
    sq::ParseOptions parse;
    parse.conditions = options.conditions;
    parse.cutoffIdentities = options.cutoffIdentities;
    parse.cutoffPositives = options.cutoffPositives;
    // The separator bit only counts in multi-CSV mode.
    parse.csvMode = multiCsv ? ((flags & 2) != 0 ? CsvMode::Semicolon : CsvMode::Comma) : CsvMode::None;
    parse.showRepeatedQueries = bit(flags, 2) != 0;
    parse.extractAccessions = bit(flags, 3) != 0;
    parse.regionalConversion = bit(flags, 4) != 0;
    // In multi-CSV mode no sink is passed and the files get the base scratch/csv; otherwise rows
    // go to the counting sink. The record is local, so each parse starts fresh.
    CountingSink sink;
    ParseRecord record;
    (void)ParseReport(report, parse, record,
                      ReportNames{{}, multiCsv ? ScratchFolder() + "/csv" : std::string()}, nullptr,
                      multiCsv ? nullptr : &sink);
    // The prefix matches the files named from the csv base above.
    RemoveScratchFiles("csv");
}

std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) noexcept
{
    // For "ab\0cd" the parts are "ab" and "cd"; without a NUL the second part is empty.
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, nul), text.substr(nul + 1)};
}

} // namespace sq::fuzz
