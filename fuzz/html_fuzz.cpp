// The reduction of an HTML report to text, on arbitrary bytes, and the parse of what it gives
// (the path an .html report takes). Checks what the reduction promises: the text pieces hold
// no "<", and the entity replacement only shortens.

#include "fuzzsupport.h"

#include "core/parser/htmlreport.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    std::string text = sq::CollectHtmlText(html);
    if (text.size() > html.size() || text.find('<') != std::string::npos)
        std::abort();
    const std::size_t collected = text.size();
    sq::ReplaceHtmlEntities(text);
    if (text.size() > collected)
        std::abort();

    const std::string htmlFile = sq::fuzz::WriteScratchFile("report.html", html);
    const std::string textFile = sq::fuzz::ScratchFolder() + "/report.html.txt";
    if (!sq::WriteHtmlReportText(htmlFile, textFile))
        std::abort();
    sq::ParseRecord record;
    (void)sq::ParseReport(textFile, sq::ParseOptions{}, record);
    return 0;
}
