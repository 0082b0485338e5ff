#pragma once
// sequora-parse --graphics: the graphic summary of every query with hits, drawn by the renderer
// of the results window's "Graphic" page, as REPORT-graphic-N.svg (N the query's number in the
// report) beside the other output. No display is needed.

#include "commandline.h"

#include <cstdint>
#include <string>

namespace sq {

// Parses the report's text into the table the results window shows and writes the SVG files
// named after outputBase. 0 when every file was written, 1 when something failed (the reason
// has been shown).
[[nodiscard]] std::uint8_t WriteReportGraphics(const std::string& textFile, const std::string& outputBase,
                                               const CommandLine& line);

} // namespace sq
