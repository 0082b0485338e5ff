/*
 * Draws a one-line progress bar on standard error, redrawn in place with a carriage return each
 * time the percent changes. The shared g_lineOpen flag records that a bar line is still open.
 * EndLine ends that line before other output, and it is used by finish and by StderrSink before a
 * message.
 */
#include "terminalprogress.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

namespace sq {

namespace {

constexpr int MaxBarWidth = 40;
constexpr int MinBarWidth = 10;
// It is a volatile sig_atomic_t because EndLine may read and clear it from a signal handler.
volatile std::sig_atomic_t g_lineOpen = 0;

int terminalColumns()
{
    winsize size{};
    // The width is read from the terminal on standard error, then from COLUMNS, and is 80 when
    // neither gives a positive number.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS"); columns != nullptr && std::atoi(columns) > 0)
        return std::atoi(columns);
    return 80;
}

// Keeps the start and the end of a name that is too long, with "..." between them.
std::string shortened(const std::string& label, int room)
{
    if (room <= 0)
        return {};
    if (static_cast<int>(label.size()) <= room)
        return label;
    if (room <= 3)
        return label.substr(0, static_cast<std::size_t>(room));
    const auto keep = static_cast<std::size_t>(room - 3);
    // With room 10 a 30-character name keeps 7 characters: the first 4, "...", then the last 3.
    return label.substr(0, keep - keep / 2) + "..." + label.substr(label.size() - keep / 2);
}

} // namespace

std::string TerminalProgress::BarLine(const std::string& label, int percent, int columns)
{
    percent = std::clamp(percent, 0, 100);
    // The last column stays free, so that the terminal never wraps the line.
    const int room = std::max(columns - 1, 20);
    constexpr int Frame = 8; // " [" + "] " + "100%"
    const int labelRoom = room - Frame - MinBarWidth;
    const std::string name = shortened(label, labelRoom);
    // With 80 columns and the label "report.txt": room is 79 and the label fits, so barWidth is
    // clamp(79-8-10, 10, 40) = 40. At 50% that gives 20 '#' and 20 '.'.
    const int barWidth = std::clamp(room - Frame - static_cast<int>(name.size()), MinBarWidth, MaxBarWidth);
    const int filled = percent * barWidth / 100;
    char number[8];
    std::snprintf(number, sizeof number, "%3d%%", percent);
    return name + " [" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(barWidth - filled), '.') + "] " + number;
}

void TerminalProgress::setPercent(int percent)
{
    // An unchanged percent is not redrawn, which avoids a write to the terminal on every call.
    if (percent == m_shown)
        return;
    m_shown = percent;
    const std::string line = "\r" + BarLine(m_label, percent, terminalColumns());
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    g_lineOpen = 1;
}

void TerminalProgress::finish()
{
    EndLine();
    // m_shown is reset, so a bar started again after finish is drawn even at the same percent.
    m_shown = -1;
}

void TerminalProgress::EndLine() noexcept
{
    if (g_lineOpen == 0)
        return;
    g_lineOpen = 0;
    // Uses write rather than stdio, because write is async-signal-safe and this may run in a
    // signal handler.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, "\n", 1);
}

} // namespace sq
