#include "gui/output/exportfiles.h"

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
    const std::string path = NativePath(fileName);
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return Failure{lastError(), "Rewrite: " + path};
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, file) != size || std::fflush(file) != 0) {
        const int error = lastError();
        std::fclose(file);
        DeleteFile(fileName);
        return Failure{error, "Writeln: " + path};
    }
    errno = 0;
    if (std::fclose(file) != 0) {
        const int error = lastError();
        DeleteFile(fileName);
        return Failure{error, "CloseFile: " + path};
    }
    return {};
}

void DeleteFile(const QString& fileName)
{
    QFile::remove(fileName);
}

} // namespace sq
