#pragma once
// The checks of a sequora-parse call that come before any parsing: a usable output folder, no
// two reports writing the same CSV files, and no CSV files of an earlier run in the way.

#include "commandline.h"

#include <string>

namespace sq {

// Creates a missing --out-dir. On a problem answers false with its explanation in error (one
// or more lines, without the program's name).
[[nodiscard]] bool CheckBeforeParsing(const CommandLine& line, std::string& error);

} // namespace sq
