#pragma once
// Helpers of the parser tests: a message recorder, report files in a scratch folder, and a
// parse with the usual options.

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/parsecontext.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "core/platform/process.h"
#include "support/messagerecorder.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sq::testing {

using test::ScratchFolder;

// Checks that a shown message is the one ShowErrorMessage(code, text, origin, details) builds.
inline void expectMessage(const std::vector<ErrorMessage>& shown, int code, std::string_view text,
                          std::string_view origin, std::string_view details)
{
    ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? std::string("no message") : shown.back().text);
    const ErrorMessage expected = BuildErrorMessage(code, text, origin, details);
    EXPECT_EQ(shown[0].code, code);
    EXPECT_EQ(shown[0].text, expected.text);
    EXPECT_EQ(shown[0].origin, origin);
    EXPECT_EQ(shown[0].details, expected.details);
}

// The text with every LF turned into CR LF.
inline std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

inline std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::string text(std::filesystem::exists(name) ? std::filesystem::file_size(name) : 0, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

// The record of the last parse() of a test.
inline ParseRecord& lastRecord()
{
    static ParseRecord record;
    return record;
}

// Parses into lastRecord(): 0 when the report was parsed, 1 when not. The default options keep
// every row.
inline std::uint8_t parse(const std::string& file, const ParseOptions& options = {},
                          const ReportNames& names = {}, ParsedRowSink* sink = nullptr)
{
    return ParseReport(file, options, lastRecord(), names, nullptr, sink) ? 0 : 1;
}

// The rows of the last parse (element 0 left out).
inline std::vector<HspRow> parsedRows()
{
    const auto& rows = lastRecord().Rows;
    return rows.size() > 1 ? std::vector<HspRow>(rows.begin() + 1, rows.end()) : std::vector<HspRow>{};
}

// The lines a Perl script (BioPerl's reading of the report, for one) prints for a report.
inline std::vector<std::string> perlLines(const char* script, const std::string& report)
{
    const ProcessOutput out = RunProgram("perl", {"-e", script, report});
    std::vector<std::string> lines;
    std::istringstream text(out.output);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Every text field of a row and its query and round numbers, to compare rows whole.
inline std::vector<std::string> rowFields(const HspRow& r)
{
    return {r.LengthQuery,
            r.LengthSubject,
            r.ScoreText,
            r.ExpectText,
            r.IdentitiesText,
            r.PositivesText,
            r.GapsText,
            r.FrameText,
            r.StrandText,
            r.PositionQuery,
            r.PositionSubject,
            r.WarningLetters,
            r.QueryName,
            r.SubjectName,
            r.QueryAccNum,
            r.SubjectAccNum,
            r.MethodText,
            r.AlignmentText,
            r.QuerySequence,
            r.ConsensusSequence,
            r.SubjectSequence,
            std::to_string(r.QueryNumber),
            std::to_string(r.IterationNumber)};
}

} // namespace sq::testing
