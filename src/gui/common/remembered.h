#pragma once
// What the program remembers between runs, read and written as Qt values through the settings
// store in use. A value that is missing or not what its reader expects gives the fallback, so a
// hand-edited or damaged entry never takes a control out of its range.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>

namespace sq {

[[nodiscard]] QString rememberedText(std::string_view key, const QString& fallback = {});
void rememberText(std::string_view key, const QString& value);

[[nodiscard]] bool rememberedFlag(std::string_view key, bool fallback);
void rememberFlag(std::string_view key, bool value);

// A whole number within minimum to maximum, else the fallback.
[[nodiscard]] int rememberedNumber(std::string_view key, int fallback, int minimum, int maximum);
void rememberNumber(std::string_view key, int value);

// Binary state (window geometry), kept as Base64 text.
[[nodiscard]] QByteArray rememberedBytes(std::string_view key);
void rememberBytes(std::string_view key, const QByteArray& value);

// The reports parsed last, newest first, at most MaxRecentReports.
inline constexpr int MaxRecentReports = 10;
[[nodiscard]] QStringList recentReports();
// Puts a report at the top of the recent list (absolute path; an earlier entry moves up).
void addRecentReport(const QString& fileName);

// The folder the last report was opened from, and the folder of the last export.
[[nodiscard]] QString lastReportFolder();
void rememberReportFolder(const QString& fileName);
[[nodiscard]] QString lastExportFolder();
void rememberExportFolder(const QString& fileName);

} // namespace sq
