#pragma once
// What the fuzz targets share: a silent message sink, a scratch folder per process, and a
// reader that takes the options of a run from the input's first bytes.

#include "core/base/formats.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sq::fuzz {

// Installs a message sink that swallows every message (answering the first button), sets the
// program's formats to the usual point-decimal ones and fills the column keywords. Once per
// process; every target calls it first.
void InitOnce();

// A folder of this process under the temporary folder, created on first use.
[[nodiscard]] const std::string& ScratchFolder();

// Writes bytes to a file of the scratch folder and answers its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

// Removes every file of the scratch folder whose name starts with prefix.
void RemoveScratchFiles(std::string_view prefix);

// Takes option bytes from the front of the input; a short input gives zeros.
class OptionBytes
{
public:
    OptionBytes(const std::uint8_t* data, std::size_t size) noexcept
        : m_data(reinterpret_cast<const char*>(data)), m_size(size)
    {
    }
    std::uint8_t take() noexcept
    {
        if (m_used >= m_size)
            return 0;
        return static_cast<std::uint8_t>(m_data[m_used++]);
    }
    // What is left of the input after the option bytes taken.
    [[nodiscard]] std::string_view rest() const noexcept
    {
        return m_used >= m_size ? std::string_view() : std::string_view(m_data + m_used, m_size - m_used);
    }

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_used = 0;
};

// One of a few regional settings: 0 point decimal (M/d/yyyy), 1 comma decimal (dd.MM.yyyy),
// 2 comma decimal with blank thousands (dd/MM/yyyy), 3 point decimal without thousands
// (yyyy-MM-dd), 4 point decimal with apostrophe thousands (dd.MM.yy); others wrap around.
[[nodiscard]] FormatSettings RegionalSettings(unsigned index);

// The options of a report parse, from the input's first four bytes:
//   byte 0: bit 0 multi-CSV mode, bit 1 its separator (";" instead of ","), bit 2 repeated
//           queries shown, bit 3 accession numbers extracted, bit 4 regional conversion,
//           bits 5-6 free for the target, bit 7 comma-decimal regional settings;
//   byte 1: the identities cut-off (0 to 100), byte 2: the positives cut-off;
//   byte 3: one of the given warning-letter conditions.
struct ParseOptions
{
    std::uint8_t flags = 0;
    std::uint8_t cutoffIdentities = 0;
    std::uint8_t cutoffPositives = 0;
    std::string conditions;
};
ParseOptions TakeParseOptions(OptionBytes& options, std::span<const char* const> conditions);

// Parses a report of the scratch folder with the options: its rows to a counting sink, or into
// CSV files of the scratch folder; then forgets the parse record and removes the CSV files
// (the fuzzer runs millions of parses).
void ParseScratchReport(const std::string& report, const ParseOptions& options);

// Cuts a text at the first NUL byte: the part before and the part after (both may be empty).
std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) noexcept;

} // namespace sq::fuzz
