/*
 * Small file helpers for the export window. Each path goes to the C file functions in the local
 * 8-bit encoding, and failures come back as errno values, with EIO when none was set. A whole-file
 * write runs SafeFile's create, write and commit steps in that order, and each failure is tagged
 * with the name of its step.
 */
#include "gui/output/exportfiles.h"

#include "core/platform/safefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace sq {
namespace {

// The error number of the failed call, never 0 (a failure without one counts as EIO).
int lastError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

std::string NativePath(const QString& fileName)
{
    // QFile::encodeName gives the local 8-bit form of the name.
    return QFile::encodeName(fileName).toStdString();
}

bool CanOpenForReading(const QString& fileName)
{
    if (QFileInfo(fileName).isDir())
        return false;
    std::FILE* file = std::fopen(NativePath(fileName).c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

int CreateEmptyFile(const QString& fileName)
{
    if (QFileInfo(fileName).isDir())
        return EISDIR;
    // Cleared so that lastError can tell when a failure set no errno.
    errno = 0;
    std::FILE* file = std::fopen(NativePath(fileName).c_str(), "wb");
    if (file == nullptr)
        return lastError();
    if (std::fclose(file) != 0)
        return lastError();
    return 0;
}

Expected<void> WriteWholeFile(const QString& fileName, const QByteArray& bytes)
{
    SafeFile file(NativePath(fileName));
    if (const int error = file.create(); error != 0)
        return Failure{error, "Rewrite: " + file.path()};
    if (const int error =
            file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        error != 0)
        return Failure{error, "Writeln: " + file.path()};
    if (const int error = file.commit(); error != 0)
        return Failure{error, "CloseFile: " + file.path()};
    return {};
}

void DeleteFile(const QString& fileName)
{
    // A missing file only makes remove return false, which is ignored here.
    QFile::remove(fileName);
}

} // namespace sq
