#pragma once
// BLAST XML reports (BLAST+ -outfmt 5, blastall -m 7) are recognised by their content, whatever
// their file name: an XML declaration at the start, and a first element that is no HTML page.
// The reader then requires the BlastOutput root element.

#include <string>
#include <string_view>

namespace sq {

// True when the first bytes of a file are those of an XML report (see above).
[[nodiscard]] bool LooksLikeXmlReport(std::string_view head);

// The same for a file: its first bytes are read; false when it cannot be read.
[[nodiscard]] bool IsXmlReportFile(const std::string& fileName);

} // namespace sq
