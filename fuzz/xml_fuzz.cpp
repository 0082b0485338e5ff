// The XML report reader on arbitrary bytes, in both modes: rows to a sink, or multi-CSV files
// into the scratch folder. Input without an XML declaration gets one in front, so that the
// parse goes to the XML reader. The first four bytes choose the options:
//   byte 0: bit 0 multi-CSV mode, bit 1 its separator (";" instead of ","), bit 2 repeated
//           queries shown, bit 3 accession numbers extracted, bit 4 regional conversion,
//           bit 7 comma-decimal regional settings;
//   byte 1: the identities cut-off (0 to 100), byte 2: the positives cut-off;
//   byte 3: the warning-letter conditions.

#include "fuzzsupport.h"

#include <array>
#include <string>

namespace {

const std::array<const char*, 4> Conditions = {"-", "", "LIE", "lief"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    sq::fuzz::OptionBytes options(data, size);
    const sq::fuzz::ParseOptions parse = sq::fuzz::TakeParseOptions(options, Conditions);
    std::string text(options.rest());
    if (!text.starts_with("<?xml "))
        text.insert(0, "<?xml version=\"1.0\"?>\n");
    sq::fuzz::ParseScratchReport(sq::fuzz::WriteScratchFile("report.xml", text), parse);
    return 0;
}
