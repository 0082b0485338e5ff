// sequora-parse: the batch front of the BLAST report parser.

#include "batchparse.h"
#include "commandline.h"
#include "stderrsink.h"

#include "core/parser/columnkeywords.h"
#include "core/shell/formats.h"

#include <clocale>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    sq::CommandLine line;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!sq::ReadCommandLine(args, line, error)) {
        std::fprintf(stderr, "sequora-parse: %s\nTry 'sequora-parse --help' for more information.\n",
                     error.c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(sq::UsageText().c_str(), stdout);
        return 0;
    }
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
