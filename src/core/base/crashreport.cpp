/*
 * Installs handlers for five fatal signals that write a plain-text crash report, and at the next
 * start lists, renames and reads those reports. InstallCrashHandlers must run first: it copies the
 * report folder and the program block into static buffers, primes backtrace, sets an alternate
 * stack and registers onFatalSignal. At a crash, onFatalSignal calls writeCrashReport, which
 * builds text in SafeText's fixed buffers and writes it with write(2), then the signal is raised
 * again. ClassLabel ties the header that writeHeader writes to the parsing in CrashReportSignal.
 * The ".Crash.txt" ending ties the report names to PendingCrashReports and SetCrashReportAside.
 */
#include "core/base/crashreport.h"

#include "core/platform/safefile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sq {
namespace {

// One fatal signal: its number, the name written in the header and class line, and a short meaning
// for the description.
struct SignalName
{
    int number;
    const char* name;
    const char* meaning;
};

// InstallCrashHandlers and RemoveCrashHandlers act on these signals, and they are the only ones
// signalName can name.
constexpr std::array<SignalName, 5> FatalSignals = {{{SIGSEGV, "SIGSEGV", "segmentation fault"},
                                                     {SIGABRT, "SIGABRT", "abort"},
                                                     {SIGBUS, "SIGBUS", "bus error"},
                                                     {SIGFPE, "SIGFPE", "arithmetic error"},
                                                     {SIGILL, "SIGILL", "illegal instruction"}}};
// The number of frames asked of backtrace per report; a deeper stack loses its outermost frames.
constexpr int MaxFrames = 64;
// Written by writeHeader and searched for by CrashReportSignal, so both must use this exact text,
// padding spaces included.
constexpr std::string_view ClassLabel = "Exception class  : ";
// Built before main, so the handler reads it through c_str without allocating.
const std::string Separator(80, '-');

// Filled once at installation and only read by the handler: it may not allocate.
std::array<char, 4096> g_folder{};
// The Version and Path lines and a separator, copied once by InstallCrashHandlers and written
// whole into each report.
std::array<char, 8192> g_programBlock{};
// The stack the handler runs on (SA_ONSTACK), so a report can still be written after the ordinary
// stack has overflowed.
alignas(16) std::array<char, 65536> g_alternateStack{};

// Text built inside the signal handler: a fixed buffer, no allocation, no locale.
class SafeText
{
public:
    void add(const char* text) noexcept
    {
        // Copies until the text ends or the buffer is one byte short of full: longer text is cut
        // silently, and the last byte stays free for the terminator that data() writes.
        while (*text != '\0' && m_size + 1 < m_buffer.size())
            m_buffer[m_size++] = *text++;
    }
    void addNumber(unsigned long long value, int width = 1) noexcept
    {
        // Digits are collected lowest first and written back in reverse; 20 places hold the
        // largest unsigned long long.
        std::array<char, 24> digits{};
        int count = 0;
        do {
            digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && count < 20);
        // Zeros pad the number up to width, so addNumber(7, 2) gives "07"; a number longer than
        // width is never cut.
        for (int i = count; i < width; ++i)
            add("0");
        while (count > 0 && m_size + 1 < m_buffer.size())
            m_buffer[m_size++] = digits[static_cast<std::size_t>(--count)];
    }
    void addAddress(std::uintptr_t value) noexcept
    {
        add("0x");
        // Writes every nibble from the highest down, so the address has a fixed width, leading
        // zeros included (16 digits where uintptr_t has 64 bits).
        for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0; shift -= 4) {
            const char digit[2] = {"0123456789abcdef"[(value >> shift) & 0xF], '\0'};
            add(digit);
        }
    }
    // Text as a C string (the buffer always keeps room for the terminator).
    [[nodiscard]] const char* data() noexcept
    {
        m_buffer[m_size] = '\0';
        return m_buffer.data();
    }
    // write(2) may take less than it was asked to: the loop resumes after a partial write or EINTR
    // and gives up on any other failure or on a zero return.
    void writeTo(int fd) noexcept
    {
        std::size_t done = 0;
        while (done < m_size) {
            const ssize_t written = ::write(fd, m_buffer.data() + done, m_size - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return;
            done += static_cast<std::size_t>(written);
        }
        m_size = 0;
    }

private:
    std::array<char, 1024> m_buffer{};
    std::size_t m_size = 0;
};

// Runs the same write loop as SafeText::writeTo, for a text of any length measured by hand, such
// as the program block, which can outgrow SafeText's 1024 bytes.
void writeString(int fd, const char* text) noexcept
{
    std::size_t size = 0;
    while (text[size] != '\0')
        ++size;
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

// "dd/mm/yyyy hh:mm:ss UTC" from the seconds since 1970, by arithmetic alone (the calendar
// routines of the C library may not run in a signal handler).
void addUtcTime(SafeText& text, long long seconds) noexcept
{
    // Trace for seconds 0: days 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306,
    // monthIndex 10, giving day 1, month 1, year 369+1600+1 = 1970.
    long long days = seconds / 86400;
    const long long rest = seconds % 86400;
    days += 719468;
    // Rounds the era down for a negative day count, where plain division would round toward zero.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Month indices count from March; indices 10 and 11 are January and February, which belong to
    // the next year, hence the +1 to the year below.
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const auto number = [&text](long long value, int width) {
        text.addNumber(static_cast<unsigned long long>(value), width);
    };
    number(day, 2);
    text.add("/");
    number(month, 2);
    text.add("/");
    number(year, 4);
    text.add(" ");
    number(rest / 3600, 2);
    text.add(":");
    number(rest / 60 % 60, 2);
    text.add(":");
    number(rest % 60, 2);
    text.add(" UTC");
}

// A linear search of FatalSignals; any other number gives nullptr, which the header prints as "?"
// and "unknown".
const SignalName* signalName(int number) noexcept
{
    for (const SignalName& signal : FatalSignals) {
        if (signal.number == number)
            return &signal;
    }
    return nullptr;
}

void writeHeader(int fd, int number, const void* address, long long now) noexcept
{
    const SignalName* signal = signalName(number);
    SafeText text;
    text.add("Description:  The program ended on the fatal signal ");
    text.add(signal != nullptr ? signal->name : "?");
    text.add(" (");
    text.add(signal != nullptr ? signal->meaning : "unknown");
    text.add(").\n");
    text.add(ClassLabel.data());
    text.add(signal != nullptr ? signal->name : "?");
    text.add("\nException address: ");
    // si_addr is the address that came with the signal; it is zero when the handler got no
    // siginfo.
    text.addAddress(reinterpret_cast<std::uintptr_t>(address));
    text.add("\nDate and Time    : ");
    addUtcTime(text, now);
    text.add("\n");
    text.add(Separator.c_str());
    text.add("\n");
    text.writeTo(fd);
}

void writeCrashReport(int number, const void* address) noexcept
{
    // One seconds value serves both the file name and the header's date, so the two agree.
    const long long now = static_cast<long long>(::time(nullptr));
    // The report name is folder, seconds, process number and ".Crash.txt", e.g.
    // 1700000000.4242.Crash.txt; the leading seconds set the order in PendingCrashReports.
    SafeText path;
    path.add(g_folder.data());
    path.addNumber(static_cast<unsigned long long>(now));
    path.add(".");
    path.addNumber(static_cast<unsigned long long>(::getpid()));
    path.add(".Crash.txt");
    ::mkdir(g_folder.data(), 0700);
    // Written under a temporary name and renamed when complete, so the next start never offers
    // half a report. The process number makes the name unique (no random numbers here).
    std::array<char, 1100> temporary{};
    const char* reportPath = path.data();
    // Without a temporary name that fits the buffer, no file is written.
    if (!FormatTemporaryName(reportPath, static_cast<std::uint64_t>(::getpid()), temporary.data(),
                             temporary.size()))
        return;
    // O_EXCL refuses a file that already exists rather than write into it, and mode 0600 keeps the
    // report to the user; on any failure there is no report.
    const int fd = ::open(temporary.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeHeader(fd, number, address, now);
    writeString(fd, g_programBlock.data());
    writeString(fd, "Stack list:\n");
    SafeText text;
    std::array<void*, MaxFrames> frames{};
    // The frames start in this function and the handler, before the faulting code;
    // backtrace_symbols_fd writes each line straight to the file.
    const int count = ::backtrace(frames.data(), MaxFrames);
    ::backtrace_symbols_fd(frames.data(), count, fd);
    text.add(Separator.c_str());
    text.add("\n");
    text.writeTo(fd);
    // A failed close or rename deletes the temporary file, so nothing partial is left to be
    // offered.
    if (::close(fd) != 0 || CompleteTemporaryFile(temporary.data(), reportPath) != 0)
        ::unlink(temporary.data());
}

extern "C" void onFatalSignal(int number, siginfo_t* info, void* /*context*/)
{
    // errno is restored after the report because the writes may change it under the interrupted
    // code.
    const int savedErrno = errno;
    writeCrashReport(number, info != nullptr ? info->si_addr : nullptr);
    errno = savedErrno;
    // SA_RESETHAND has restored the default action: the signal ends the program as it would have.
    ::raise(number);
}

// Needs room for the terminator: a 4096-byte buffer takes at most 4095 bytes of text, and false
// copies nothing.
bool copyInto(std::string_view text, char* buffer, std::size_t size)
{
    if (text.size() >= size)
        return false;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
    return true;
}

} // namespace

bool InstallCrashHandlers(const CrashReportFacts& facts)
{
    // Built here, with allocation, so the handler only copies bytes.
    const std::string block =
        "Version  : " + facts.programLine + "\nPath     : " + facts.path + "\n" + Separator + "\n";
    // Returns before any handler is set when the folder is empty or a text is too long for its
    // buffer.
    if (facts.folder.empty() || !copyInto(facts.folder, g_folder.data(), g_folder.size()) ||
        !copyInto(block, g_programBlock.data(), g_programBlock.size()))
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(facts.folder, ignored);
    // The first call loads the unwinder, which allocates: done here, not in the handler.
    std::array<void*, 1> frame{};
    (void)::backtrace(frame.data(), 1);
    stack_t stack{};
    stack.ss_sp = g_alternateStack.data();
    stack.ss_size = g_alternateStack.size();
    ::sigaltstack(&stack, nullptr); // a stack overflow still gets its report
    struct sigaction action
    {
    };
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_SIGINFO supplies si_addr, SA_ONSTACK uses g_alternateStack, and SA_RESETHAND restores the
    // default action on entry, so a fault inside the handler ends the program instead of looping.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (const SignalName& signal : FatalSignals)
        ::sigaction(signal.number, &action, nullptr);
    return true;
}

void RemoveCrashHandlers()
{
    for (const SignalName& signal : FatalSignals)
        ::signal(signal.number, SIG_DFL);
}

std::vector<std::string> PendingCrashReports(const std::string& folder)
{
    std::vector<std::string> reports;
    std::error_code error;
    // A missing folder, or one that is not a directory, gives an empty list.
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // A shown report ends with ".Crash.Shown.txt", not with CrashReportSuffix, so it is left
        // out.
        if (name.ends_with(CrashReportSuffix) && entry.is_regular_file(error))
            reports.push_back(entry.path().string());
    }
    // The names start with the time of the crash.
    std::sort(reports.begin(), reports.end());
    return reports;
}

std::string SetCrashReportAside(const std::string& report)
{
    if (!report.ends_with(CrashReportSuffix))
        return {};
    // x.Crash.txt becomes x.Crash.Shown.txt in the same folder, which takes it out of
    // PendingCrashReports.
    const std::string shown =
        report.substr(0, report.size() - CrashReportSuffix.size()) + std::string(CrashReportShownSuffix);
    std::error_code error;
    std::filesystem::rename(report, shown, error);
    return error ? std::string() : shown;
}

std::string CrashReportSignal(std::string_view report)
{
    const std::size_t label = report.find(ClassLabel);
    if (label == std::string_view::npos)
        return {};
    const std::size_t start = label + ClassLabel.size();
    // Takes the rest of the line after the label, so "Exception class  : SIGSEGV\n" gives
    // "SIGSEGV"; without a newline, npos minus start lets substr run to the end.
    return std::string(report.substr(start, report.find('\n', start) - start));
}

} // namespace sq
