#pragma once
// The CSV files of one report in its target folder: REPORT-parsed-N.csv, and the hidden
// temporary files of a run that was killed before it could remove them. Before a run writes,
// the files of an earlier run are dealt with as one set, so that no older file stays among the
// new ones.

#include "core/platform/expected.h"

#include <string>
#include <vector>

namespace sq {

// The files of csvBaseName + "-parsed-N.csv" (and their temporary files) that exist now,
// ordered by N.
[[nodiscard]] std::vector<std::string> FindCsvFiles(const std::string& csvBaseName);

// Removes the files; the failure names the first file that could not be removed.
[[nodiscard]] Expected<void> RemoveCsvFiles(const std::vector<std::string>& files);

// A short naming of the set for a message: "a-parsed-1.csv" or "22 files: a-parsed-1.csv ...
// a-parsed-22.csv", without their folder.
[[nodiscard]] std::string DescribeCsvFiles(const std::vector<std::string>& files);

} // namespace sq
