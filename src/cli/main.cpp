// sequora-parse: the batch front of the BLAST report parser.

#include "batchparse.h"
#include "commandline.h"
#include "preflight.h"
#include "stderrsink.h"
#include "terminalprogress.h"

#include "core/base/formats.h"
#include "core/parser/columnkeywords.h"
#include "core/platform/pendingfiles.h"

#include <clocale>
#include <csignal>
#include <cstdio>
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

// SIGINT and SIGTERM: the unfinished CSV file and the text copy of an HTML report go, the
// complete files stay, and one line says so.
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
    appendText(text, length, " complete CSV file(s)\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, length);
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
    sq::SetMessageSink(&sink);
    sq::InitFormats();
    sq::SetColumnKeywords();
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    int status = 0;
    for (const std::string& report : line.reports)
        if (sq::ParseOneReport(report, line, showProgress) != 0)
            status = 1;
    sq::SetMessageSink(nullptr);
    return status;
}
