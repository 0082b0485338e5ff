/*
 * Turns the desktop program's command line into StartArguments and supplies the help and version
 * texts printed before any window exists.
 */
#include "startarguments.h"

namespace sq {

// Anything shorter than two characters, such as "-" alone, or not starting with "-", is a report,
// and after "--" every argument is. Only the first unknown option is kept; for {"-x", "a.txt",
// "-y"} the reports are a.txt and the error is "-x". Help and version may both be set.
StartArguments ReadStartArguments(const QStringList& arguments)
{
    StartArguments start;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || !argument.startsWith(u'-'))
            start.reports.append(argument);
        else if (argument == u"--")
            optionsEnded = true;
        else if (argument == u"--help" || argument == u"-h")
            start.help = true;
        else if (argument == u"--version" || argument == u"-v")
            start.version = true;
        else if (start.error.isEmpty())
            start.error = argument;
    }
    return start;
}

QString StartUsageText()
{
    return QStringLiteral(R"(Usage: Sequora [options] [REPORT...]

Opens each REPORT, an NCBI BLAST report (text reports of the older and the BLAST+ layouts,
HTML reports, BLAST XML reports), in a table of one row per HSP that can be sorted, grouped,
filtered, ticked, copied, exported and printed. Without a REPORT the program starts with
no report open. sequora-parse parses reports into CSV files without a display.

Options:
  -h, --help         show this text and end
  -v, --version      show the version and end
  --                 take every later argument as a REPORT, even one starting with "-"

Qt's own options (-platform NAME, -style NAME, -reverse ...) are accepted too.
)");
}

QString VersionText()
{
    // SQ_VERSION must expand to a string literal, since it is joined to the others at compile
    // time.
    return QStringLiteral("Sequora " SQ_VERSION "\n");
}

} // namespace sq
