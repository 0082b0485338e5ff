#pragma once
// The command line of the desktop program: the reports to open and the requests that end the
// program before any window is made.

#include <QString>
#include <QStringList>

namespace sq {

struct StartArguments
{
    bool help = false;    // --help: print the usage and end
    bool version = false; // --version: print the version and end
    QStringList reports;  // the reports to open, in the order given
    QString error;        // the first argument that is no option of ours; empty when none
};

// Reads the arguments (without the program name). A report whose name starts with "-" follows
// "--". Qt's own options are taken out by QApplication; read before it exists, they show as
// an error, which the caller then ignores.
[[nodiscard]] StartArguments ReadStartArguments(const QStringList& arguments);

// The text of --help.
[[nodiscard]] QString StartUsageText();

// The text of --version: the program's name and the version it was built as.
[[nodiscard]] QString VersionText();

} // namespace sq
