#pragma once
// Who runs the program and where it runs from.

#include <string>

namespace sq {

// The logged-on user's name (password database, else $USER); empty when neither knows it.
[[nodiscard]] std::string LoggedOnUserName();

// The full path of the running executable.
[[nodiscard]] std::string ExecutablePath();

} // namespace sq
