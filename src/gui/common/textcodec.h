#pragma once
// Report texts are bytes: they reach the screen as UTF-8 when they are valid UTF-8, else as
// Latin-1, so that no byte of a report is lost or turned into a replacement mark.

#include <QString>

#include <string>
#include <string_view>

namespace sq {

[[nodiscard]] QString fromReportBytes(std::string_view bytes);
// The bytes the core works on for a text typed or shown in the program (UTF-8).
[[nodiscard]] std::string toReportBytes(const QString& text);

} // namespace sq
