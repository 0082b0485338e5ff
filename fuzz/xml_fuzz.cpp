// The XML report reader on arbitrary bytes, in both modes: rows to a sink, or multi-CSV files
// into the scratch folder. Input without an XML declaration gets one in front, so that the
// parse goes to the XML reader. The first four bytes choose the options:
//   byte 0: bit 0 multi-CSV mode, bit 1 its separator (";" instead of ","), bit 2 repeated
//           queries shown, bit 3 accession numbers extracted, bit 4 regional conversion,
//           bit 7 comma-decimal regional settings;
//   byte 1: the identities cut-off (0 to 100), byte 2: the positives cut-off;
//   byte 3: the warning-letter conditions.

#include "fuzzsupport.h"

#include "core/parser/blastalgorithms.h"
#include "core/parser/records.h"
#include "core/shell/formats.h"

#include <array>
#include <string>

namespace {

class CountingSink final : public sq::ParsedRowSink
{
public:
    void takeRow(const sq::Blast_Rec0& row) override
    {
        bytes += row.AlignmentText.size() + row.SubjectName.size();
    }
    std::size_t bytes = 0;
};

std::uint8_t bit(std::uint8_t flags, int n)
{
    return static_cast<std::uint8_t>((flags >> n) & 1);
}

const std::array<const char*, 4> Conditions = {"-", "", "LIE", "lief"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    sq::fuzz::OptionBytes options(data, size);
    const std::uint8_t flags = options.take();
    const auto cutoffIdentities = static_cast<std::uint8_t>(options.take() % 101);
    const auto cutoffPositives = static_cast<std::uint8_t>(options.take() % 101);
    const std::string conditions = Conditions[options.take() % Conditions.size()];

    sq::Formato0 = sq::MakeFormats(sq::fuzz::RegionalSettings((flags & 0x80) != 0 ? 1 : 0));

    std::string text(options.rest());
    if (!text.starts_with("<?xml "))
        text.insert(0, "<?xml version=\"1.0\"?>\n");
    const std::string report = sq::fuzz::WriteScratchFile("report.xml", text);
    const bool multiCsv = (flags & 1) != 0;
    const auto csvMode = static_cast<std::uint8_t>(multiCsv ? ((flags & 2) != 0 ? 2 : 1) : 0);
    CountingSink sink;
    if (multiCsv)
        (void)sq::ParseBlastReport(report, conditions, nullptr, cutoffIdentities, cutoffPositives, csvMode,
                                   bit(flags, 2), bit(flags, 3), bit(flags, 4),
                                   sq::fuzz::ScratchFolder() + "/csv");
    else
        (void)sq::ParseBlastReport(report, conditions, nullptr, cutoffIdentities, cutoffPositives, 0,
                                   bit(flags, 2), bit(flags, 3), bit(flags, 4), &sink);
    // Every parse adds a record; the fuzzer runs millions, so only the last is kept.
    sq::ParseRecords.clear();
    sq::CurrentParse = -1;
    sq::fuzz::RemoveScratchFiles("csv");
    return 0;
}
