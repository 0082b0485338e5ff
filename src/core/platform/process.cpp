#include "core/platform/process.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sq {
namespace {

std::vector<char*> argumentVector(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Starts the program with its output sent to /dev/null (or to a pipe when one is given) and
// returns its process id, or -1.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, int outputFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = argumentVector(program, args);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Detached start: a short-lived intermediate child starts the program and exits at once, so
// the program is never left as a zombie of ours.
int startDetached(const std::string& program, const std::vector<std::string>& args)
{
    if (FindProgramInPath(program).empty() && program.find('/') == std::string::npos)
        return LaunchNoAssociation;
    const pid_t child = fork();
    if (child < 0)
        return LaunchOutOfResources;
    if (child == 0) {
        setsid();
        const pid_t grandChild = spawn(program, args, -1);
        _exit(grandChild < 0 ? 1 : 0);
    }
    return waitFor(child) == 0 ? static_cast<int>(LaunchSucceeded) : static_cast<int>(LaunchFileNotFound);
}

bool isUrl(const std::string& target)
{
    const auto colon = target.find("://");
    return target.rfind("mailto:", 0) == 0 || (colon != std::string::npos && colon > 1);
}

} // namespace

ProcessOutput RunProgram(const std::string& program, const std::vector<std::string>& args)
{
    ProcessOutput result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    const pid_t pid = spawn(program, args, fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    result.exitCode = waitFor(pid);
    return result;
}

std::string FindProgramInPath(const std::string& program)
{
    if (program.empty())
        return {};
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

int OpenDocument(const std::string& target)
{
    if (target.empty())
        return LaunchFileNotFound;
    if (!isUrl(target)) {
        struct stat info
        {
        };
        if (stat(target.c_str(), &info) != 0) {
            if (errno == EACCES)
                return LaunchAccessDenied;
            const auto slash = target.find_last_of('/');
            struct stat folder
            {
            };
            const bool folderExists =
                slash == std::string::npos || stat(target.substr(0, slash + 1).c_str(), &folder) == 0;
            return folderExists ? LaunchFileNotFound : LaunchPathNotFound;
        }
    }
    return startDetached("xdg-open", {target});
}

int StartProgram(const std::string& program, const std::vector<std::string>& args)
{
    if (program.find('/') != std::string::npos) {
        struct stat info
        {
        };
        if (stat(program.c_str(), &info) != 0)
            return errno == EACCES ? LaunchAccessDenied : LaunchFileNotFound;
        if (access(program.c_str(), X_OK) != 0)
            return LaunchAccessDenied;
    }
    return startDetached(program, args);
}

std::string LaunchErrorText(int code)
{
    switch (code) {
    case LaunchOutOfResources:
        return "The operating system is out of memory or resources.";
    case LaunchFileNotFound:
        return "The system cannot find the file specified.";
    case LaunchPathNotFound:
        return "The system cannot find the path specified.";
    case LaunchAccessDenied:
        return "Access is denied.";
    case LaunchNoAssociation:
        return "No application is associated with the specified file for this operation.";
    default:
        return "Unknown error (" + std::to_string(code) + ").";
    }
}

std::string SystemErrorText(int code)
{
    return std::strerror(code);
}

} // namespace sq
