#pragma once
// Reduces an HTML BLAST report to the text the parser reads: every piece of text between a
// ">" and the next "<", in file order, with the common character entities replaced.

#include "core/platform/expected.h"

#include <string>
#include <string_view>

namespace sq {

// True when the file's own extension is ".htm", ".html" or ".htt", in any case. A folder's name
// or an inner part of the name ("x.htm.txt") does not count.
[[nodiscard]] bool IsHtmlReportName(std::string_view fileName);

// The text pieces of an HTML document joined with nothing in between.
[[nodiscard]] std::string CollectHtmlText(std::string_view html);

// Replaces, ignoring case, "&gt;", "&lt;", "&amp;", "&nbsp;", "&quot;" and "&copy;" (in that
// order, each everywhere) by their characters; the copyright sign as the 8-bit byte 169.
void ReplaceHtmlEntities(std::string& text);

// Reads an HTML report and writes its text as one line (ended by CR LF) to textFile.
// Failure.code is the error number; Failure.message names the file and step.
[[nodiscard]] Expected<void> WriteHtmlReportText(const std::string& htmlFile, const std::string& textFile);

} // namespace sq
