// sequora-parse: the batch front of the BLAST report parser.

#include "batchparse.h"
#include "commandline.h"
#include "outputtable.h"
#include "preflight.h"
#include "standardinput.h"
#include "stderrsink.h"
#include "terminalprogress.h"

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/parser/columnkeywords.h"
#include "core/platform/pendingfiles.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <new>
#include <unistd.h>

namespace {

// Writes a number with nothing but what a signal handler may use.
void appendNumber(char* text, std::size_t& length, int number)
{
    char digits[12];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && count < sizeof digits);
    while (count > 0)
        text[length++] = digits[--count];
}

void appendText(char* text, std::size_t& length, const char* part)
{
    while (*part != '\0')
        text[length++] = *part++;
}

// SIGINT and SIGTERM: the unfinished file and the text copy of an HTML report go, the complete
// files stay, and one line says so.
extern "C" void stopOnSignal(int signalNumber)
{
    const int removed = sq::PendingFiles::RemoveAll();
    sq::TerminalProgress::EndLine();
    char text[256];
    std::size_t length = 0;
    appendText(text, length,
               signalNumber == SIGINT ? "sequora-parse: stopped by SIGINT: "
                                      : "sequora-parse: stopped by SIGTERM: ");
    appendText(text, length, removed > 0 ? "the unfinished file was removed, " : "");
    appendText(text, length, "kept ");
    appendNumber(text, length, sq::PendingFiles::Completed());
    appendText(text, length, " complete file(s)\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, length);
    ::_exit(128 + signalNumber);
}

// SIGPIPE: the reader of standard output went away (| head); the unfinished files go, quietly.
extern "C" void stopOnClosedPipe(int signalNumber)
{
    sq::PendingFiles::RemoveAll();
    ::_exit(128 + signalNumber);
}

void installSignalHandlers()
{
    struct sigaction action
    {
    };
    action.sa_handler = stopOnSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    action.sa_handler = stopOnClosedPipe;
    sigaction(SIGPIPE, &action, nullptr);
    // A file that outgrows the size limit (ulimit -f) fails its write with EFBIG, which the
    // writers report, instead of ending the process with its unfinished file on disk.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool copyStandardInput(sq::StandardInputCopy& copy)
{
    if (const auto copied = copy.copy(); !copied) {
        sq::ShowErrorMessage(4, std::to_string(copied.error().code), "copyStandardInput (cli/main.cpp)",
                             copied.error().message);
        return false;
    }
    return true;
}

// The one table of -o, once every report was read; none when a report failed, so that a
// table under the name is always whole.
int writeOutputTable(sq::OutputTable& output, int status, double seconds)
{
    if (status != 0) {
        std::fprintf(stderr, "sequora-parse: nothing was written to %s, as a report could not be read\n",
                     output.shownName().c_str());
        return status;
    }
    try {
        return output.write(seconds);
    } catch (const std::bad_alloc&) {
        sq::ShowErrorMessage(7, "Out of Memory, increase your swap file size",
                             "writeOutputTable (cli/main.cpp)",
                             "File: " + output.shownName() +
                                 "\nThere was not enough memory to write the table; nothing was written.");
        return 1;
    }
}

int usageError(const std::string& error)
{
    std::string text = "sequora-parse: ";
    for (char c : error)
        text += c == '\n' ? std::string("\nsequora-parse: ") : std::string(1, c);
    std::fprintf(stderr, "%s\nTry 'sequora-parse --help' for more information.\n", text.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    sq::CommandLine line;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!sq::ReadCommandLine(args, line, error))
        return usageError(error);
    if (line.help) {
        std::fputs(sq::UsageText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::fputs(sq::VersionText().c_str(), stdout);
        return 0;
    }
    if (!sq::CheckBeforeParsing(line, error))
        return usageError(error);
    installSignalHandlers();
    sq::StderrSink sink;
    if (!line.format.empty())
        sink.setMemoryAdvice("Multi-CSV mode (without --format) writes the rows as it reads them and needs "
                             "little memory.");
    sq::SetMessageSink(&sink);
    sq::InitFormats();
    sq::SetColumnKeywords();
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    int status = 0;
    sq::StandardInputCopy standardInput;
    sq::OutputTable output(line);
    sq::OutputTable* collected = line.output.empty() ? nullptr : &output;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& report : line.reports) {
        if (report == "-" && !copyStandardInput(standardInput)) {
            status = 1;
            continue;
        }
        const std::string& source = report == "-" ? standardInput.path() : report;
        if (sq::ParseOneReport(report, source, line, showProgress, collected) != 0)
            status = 1;
    }
    if (collected != nullptr) {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        status = writeOutputTable(output, status, seconds.count());
    }
    sq::SetMessageSink(nullptr);
    return status;
}
