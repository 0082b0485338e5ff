#pragma once
// The file steps of an export: whether a target exists, creating (emptying) it, and writing a
// whole file at once (a SafeFile) with the I/O error number of the step that failed. A file
// that could not be written completely is removed, so no half file is left behind.

#include "core/platform/expected.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace sq {

// The path as the operating system's file functions take it.
[[nodiscard]] std::string NativePath(const QString& fileName);

// True when a file (not a folder) of that name can be opened for reading.
[[nodiscard]] bool CanOpenForReading(const QString& fileName);

// Creates the file, or empties an existing one; 0 on success, else the I/O error number.
[[nodiscard]] int CreateEmptyFile(const QString& fileName);

// Writes the bytes as the whole content of the file. A failure carries the I/O error number
// and "Rewrite: ", "Writeln: " or "CloseFile: " + file name; the file is removed then.
[[nodiscard]] Expected<void> WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// Deletes a file, ignoring failure.
void DeleteFile(const QString& fileName);

} // namespace sq
