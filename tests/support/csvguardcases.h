#pragma once
// Cells the CSV writers guard against spreadsheets and cells they leave exactly as they are,
// by column: the same table goes through the parser's files and through the table export.

#include <array>
#include <string>
#include <string_view>

namespace sq::test {

struct CsvGuardCase
{
    std::string_view caption;
    std::string_view text;
    bool guarded; // written with a leading apostrophe
};

// One blastx-like HSP whose titles and method look like formulas, and whose frame, aligned
// sequences and consensus start with "+" or "-" as real ones do (60 letters each).
inline constexpr std::array<CsvGuardCase, 7> CsvGuardCases = {{
    {"Query", "-2+3 kinase", true},
    {"Subject", "=HYPERLINK(1) hit", true},
    {"Method", "@Compositional matrix adjust.", true},
    {"Frame", "+1", false},
    {"Query Aligned Sequence", "-TAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKA", false},
    {"Consensus Aligned Sequence", "+TAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKA", false},
    {"Subject Aligned Sequence", "RTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDNLSGAEKAVQVKVKA", false},
}};

// The CSV field a case is written as.
inline std::string csvFieldOf(const CsvGuardCase& c)
{
    return "\"" + std::string(c.guarded ? "'" : "") + std::string(c.text) + "\"";
}

} // namespace sq::test
