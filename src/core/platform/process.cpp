/*
 * Starts outside programs with posix_spawnp and an argument vector, with standard input and error
 * tied to /dev/null. RunProgram reads a child's output through a pipe and waits for it to end.
 * OpenDocument and StartProgram check their target first and then go through launchWatched.
 * launchWatched polls the child until it ends or the time set by SetLaunchWatchTime passes, and it
 * calls the step set by SetLaunchWaitStep between polls. A LaunchResult is finally turned into a
 * number or a text for the user.
 */
#include "core/platform/process.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace sq {
namespace {

// The pointers point into program and args, so the vector is valid only while they live. The
// program name doubles as argv[0], and the final null ends the list.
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

std::function<void()> g_waitStep;
std::chrono::milliseconds g_watchTime{3000};

// Starts the program with its output sent to /dev/null (or to a pipe when one is given) and
// returns its process id, or -1. A launched program gets a session of its own, so that it
// outlives this program and its terminal.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, int outputFd,
            bool ownSession = false)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownSession)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<char*> argv = argumentVector(program, args);
    pid_t pid = -1;
    // posix_spawnp searches PATH for a name without a slash. It returns its error number instead
    // of setting errno, so that number is copied into errno below for callers such as
    // launchWatched.
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        errno = failed;
        return -1;
    }
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    // The wait is retried when a signal interrupts it. A child killed by a signal, or a failed
    // wait, gives -1.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The result of a helper's end: xdg-open and xdg-email exit with 2 for a file that does not
// exist and with 3 or 4 when no program takes the target; a crash takes nothing either.
LaunchResult launchResultOfStatus(int status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return LaunchResult::Started;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return LaunchResult::FileNotFound;
    return LaunchResult::NoAssociation;
}

// Starts the program and watches it: its end decides, or the watch time passes and it counts
// as launched; a thread of its own then waits for its end, so no zombie is left behind.
LaunchResult launchWatched(const std::string& program, const std::vector<std::string>& args)
{
    // A bare name not found in PATH fails here, before anything is spawned.
    if (FindProgramInPath(program).empty() && program.find('/') == std::string::npos)
        return LaunchResult::NoAssociation;
    const pid_t pid = spawn(program, args, -1, true);
    if (pid < 0)
        return errno == ENOENT ? LaunchResult::FileNotFound : LaunchResult::OutOfResources;
    // Polls every 10 ms without blocking. With the default 3000 ms that is about 300 polls, each
    // of which also runs the wait step.
    const auto deadline = std::chrono::steady_clock::now() + g_watchTime;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return launchResultOfStatus(status);
        if (ended < 0 && errno != EINTR)
            return LaunchResult::OutOfResources;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        if (g_waitStep)
            g_waitStep();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    try {
        // The detached thread holds the only remaining wait on pid.
        std::thread([pid] { (void)waitFor(pid); }).detach();
    } catch (const std::system_error&) {
        // Without a thread the program is reaped by nobody until this program ends: harmless.
    }
    return LaunchResult::Started;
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
    // The parent's copy of the write end must be closed here, or read would never see end of file
    // after the child exits.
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
        // End of file or a read error ends the collection; what was read so far is kept.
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
    // The loop runs once past the last separator, so the final entry is tried, and empty entries
    // as in "/bin::/usr/bin" are skipped. Example: PATH "/usr/bin:/bin" and "ls" give
    // "/usr/bin/ls" when that file is executable.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

LaunchResult OpenDocument(const std::string& target)
{
    if (target.empty())
        return LaunchResult::FileNotFound;
    if (!isUrl(target)) {
        struct stat info
        {
        };
        if (stat(target.c_str(), &info) != 0) {
            if (errno == EACCES)
                return LaunchResult::AccessDenied;
            // A missing file is told apart from a missing folder by stating the part up to and
            // including the last slash: for "docs/a.txt" that is "docs/". A bare name has no
            // folder to miss.
            const auto slash = target.find_last_of('/');
            struct stat folder
            {
            };
            const bool folderExists =
                slash == std::string::npos || stat(target.substr(0, slash + 1).c_str(), &folder) == 0;
            return folderExists ? LaunchResult::FileNotFound : LaunchResult::PathNotFound;
        }
    }
    return launchWatched("xdg-open", {target});
}

LaunchResult StartProgram(const std::string& program, const std::vector<std::string>& args)
{
    // Only a path is checked here; a bare name is looked up in PATH by launchWatched.
    if (program.find('/') != std::string::npos) {
        struct stat info
        {
        };
        if (stat(program.c_str(), &info) != 0)
            return errno == EACCES ? LaunchResult::AccessDenied : LaunchResult::FileNotFound;
        if (access(program.c_str(), X_OK) != 0)
            return LaunchResult::AccessDenied;
    }
    return launchWatched(program, args);
}

void SetLaunchWaitStep(std::function<void()> step)
{
    g_waitStep = std::move(step);
}

void SetLaunchWatchTime(std::chrono::milliseconds time)
{
    g_watchTime = time;
}

int LaunchErrorNumber(LaunchResult result) noexcept
{
    switch (result) {
    case LaunchResult::Started:
    case LaunchResult::OutOfResources:
        return 0;
    case LaunchResult::FileNotFound:
        return 2;
    case LaunchResult::PathNotFound:
        return 3;
    case LaunchResult::AccessDenied:
        return 5;
    case LaunchResult::NoAssociation:
        return 31;
    }
    // This is reached only for a value outside the enumerators.
    return 0;
}

std::string LaunchErrorText(LaunchResult result)
{
    switch (result) {
    case LaunchResult::Started:
        return {};
    case LaunchResult::OutOfResources:
        return "The operating system is out of memory or resources.";
    case LaunchResult::FileNotFound:
        return "The system cannot find the file specified.";
    case LaunchResult::PathNotFound:
        return "The system cannot find the path specified.";
    case LaunchResult::AccessDenied:
        return "Access is denied.";
    case LaunchResult::NoAssociation:
        return "No application is associated with the specified file for this operation.";
    }
    return {};
}

std::string SystemErrorText(int code)
{
    return std::strerror(code);
}

} // namespace sq
