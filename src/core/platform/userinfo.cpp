/*
 * Asks the system who runs the process and where its executable lies.
 */
#include "core/platform/userinfo.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace sq {

std::string LoggedOnUserName()
{
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    if (const char* user = std::getenv("USER"); user != nullptr)
        return user;
    return {};
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length; an
    // error (-1) or an empty link gives an empty path.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace sq
