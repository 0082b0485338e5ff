/*
 * Typed helpers over the settings store keep text as UTF-8, flags as "true"/"false", numbers as
 * decimal text and bytes as Base64. Each reader falls back when the stored text does not parse. On
 * top of them sit the recent-reports list, kept as one newline-joined entry, and the last report
 * and export folders, which are returned only while they are still directories.
 */
#include "gui/common/remembered.h"

#include "core/platform/settingsstore.h"

#include <QDir>
#include <QFileInfo>

namespace sq {
namespace {

constexpr std::string_view RecentReportsKey = "Reports/recent";
constexpr std::string_view ReportFolderKey = "Folders/reports";
constexpr std::string_view ExportFolderKey = "Folders/exports";

std::string utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Built with an explicit size, so every byte of the UTF-8 form is kept, zero bytes included.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A folder that still exists, else empty (the dialogs then start where Qt chooses).
QString existingFolder(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

QString rememberedText(std::string_view key, const QString& fallback)
{
    const std::optional<std::string> stored = settings().value(key);
    if (!stored)
        return fallback;
    return QString::fromUtf8(stored->data(), static_cast<qsizetype>(stored->size()));
}

void rememberText(std::string_view key, const QString& value)
{
    settings().setValue(key, utf8(value));
}

bool rememberedFlag(std::string_view key, bool fallback)
{
    // The comparison is case-sensitive, so a missing key, "True" or "1" all give the fallback.
    const QString stored = rememberedText(key);
    if (stored == QLatin1String("true"))
        return true;
    if (stored == QLatin1String("false"))
        return false;
    return fallback;
}

void rememberFlag(std::string_view key, bool value)
{
    settings().setValue(key, value ? "true" : "false");
}

int rememberedNumber(std::string_view key, int fallback, int minimum, int maximum)
{
    bool ok = false;
    // toInt leaves ok false for empty or non-numeric text; a stored "250" with the range 0–100
    // also gives the fallback.
    const int value = rememberedText(key).toInt(&ok);
    return ok && value >= minimum && value <= maximum ? value : fallback;
}

void rememberNumber(std::string_view key, int value)
{
    settings().setValue(key, std::to_string(value));
}

QByteArray rememberedBytes(std::string_view key)
{
    // A missing key decodes to an empty array.
    return QByteArray::fromBase64(rememberedText(key).toLatin1());
}

void rememberBytes(std::string_view key, const QByteArray& value)
{
    settings().setValue(key, value.toBase64().toStdString());
}

QStringList recentReports()
{
    // SkipEmptyParts drops blank lines; removeDuplicates keeps the first, newest occurrence.
    QStringList reports = rememberedText(RecentReportsKey).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    reports.removeDuplicates();
    if (reports.size() > MaxRecentReports)
        reports.resize(MaxRecentReports);
    return reports;
}

void addRecentReport(const QString& fileName)
{
    // Stored as an absolute path, so removeAll finds an earlier entry of the same file. For
    // example, adding A to [B, A, C] gives [A, B, C].
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QStringList reports = recentReports();
    reports.removeAll(path);
    reports.prepend(path);
    // With ten entries and a new path, the oldest one drops off.
    if (reports.size() > MaxRecentReports)
        reports.resize(MaxRecentReports);
    rememberText(RecentReportsKey, reports.join(QLatin1Char('\n')));
}

QString lastReportFolder()
{
    return existingFolder(rememberedText(ReportFolderKey));
}

void rememberReportFolder(const QString& fileName)
{
    // Only the folder is kept: "/data/run/x.log" gives "/data/run".
    rememberText(ReportFolderKey, QFileInfo(fileName).absolutePath());
}

QString lastExportFolder()
{
    return existingFolder(rememberedText(ExportFolderKey));
}

void rememberExportFolder(const QString& fileName)
{
    rememberText(ExportFolderKey, QFileInfo(fileName).absolutePath());
}

} // namespace sq
