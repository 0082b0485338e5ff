#pragma once
// Report texts are bytes: they reach the screen as core reads them (core/base/textdecoding.h),
// UTF-8 when they are valid UTF-8, else Latin-1, so that no byte of a report is lost.

#include <QString>

#include <string>
#include <string_view>

namespace sq {

[[nodiscard]] QString fromReportBytes(std::string_view bytes);
// The bytes the core works on for a text typed or shown in the program (UTF-8).
[[nodiscard]] std::string toReportBytes(const QString& text);

} // namespace sq
