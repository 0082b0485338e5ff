// The report parser on arbitrary text, in both modes: rows to a sink, or multi-CSV files into
// the scratch folder. The first four bytes choose the options:
//   byte 0: bit 0 multi-CSV mode, bit 1 its separator (";" instead of ","), bit 2 repeated
//           queries shown, bit 3 accession numbers extracted, bit 4 regional conversion,
//           bits 5-6 the line breaks (as given, LF to CR LF, CR LF to LF, every LF to CR),
//           bit 7 comma-decimal regional settings;
//   byte 1: the identities cut-off (0 to 100), byte 2: the positives cut-off;
//   byte 3: the warning-letter conditions.

#include "fuzzsupport.h"

#include <array>
#include <string>

namespace {

std::string withLineBreaks(std::string_view text, int layout)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (layout == 1 && c == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += "\r\n";
        else if (layout == 2 && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        else if (layout == 3 && c == '\n')
            out += '\r';
        else
            out += c;
    }
    return out;
}

const std::array<const char*, 8> Conditions = {"-", "",  "LIE", "lief",
                                               "?", "F", "-X",  "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    sq::fuzz::OptionBytes options(data, size);
    const sq::fuzz::ParseOptions parse = sq::fuzz::TakeParseOptions(options, Conditions);
    const std::string text = withLineBreaks(options.rest(), (parse.flags >> 5) & 3);
    sq::fuzz::ParseScratchReport(sq::fuzz::WriteScratchFile("report.txt", text), parse);
    return 0;
}
