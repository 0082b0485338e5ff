/*
 * Reads the argument list of sequora-parse into a CommandLine and turns that into parse options,
 * the help text and the version text. ReadCommandLine walks the arguments once. Plain words, "-"
 * and everything after "--" become reports, and flags set their field. Any other dash argument
 * must be an option that takes a value, given after "=" or as the next argument, which
 * readValueOption checks and stores. Options handled by tableexport are recognised through
 * IsExportValueOption, read by ReadExportOption and checked by CheckExportOptions once all reports
 * are known. The first error ends the reading with a one-line message.
 */
#include "commandline.h"

#include "tableexport.h"

#include <algorithm>
#include <charconv>

namespace sq {

namespace {

// Accepts only a decimal text that fills the whole string and lies from 0 to 100: "60" gives 60,
// while "101", "50%", " 5", "+5" and "" fail. On failure value is left as it was.
bool readPercent(const std::string& text, std::uint8_t& value)
{
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || end != text.data() + text.size() || number < 0 || number > 100)
        return false;
    value = static_cast<std::uint8_t>(number);
    return true;
}

// "-" alone means rows are kept whatever their letters. Otherwise every character must be one of
// L, I, E, F in either case, and a letter may repeat. An empty text also passes, as the loop finds
// nothing to refuse.
bool validConditions(const std::string& text)
{
    if (text == "-")
        return true;
    for (char c : text)
        if (std::string_view("LIEFlief").find(c) == std::string_view::npos)
            return false;
    return true;
}

// Options that take a value: the value follows as the next argument or after "=".
bool readValueOption(const std::string& name, const std::string& value, CommandLine& line, std::string& error)
{
    // Exactly "," or ";" is accepted, so front() always reads the one character of a checked
    // value.
    if (name == "--separator") {
        if (value != "," && value != ";") {
            error = "--separator takes \",\" or \";\"";
            return false;
        }
        line.separator = value.front();
    } else if (name == "--conditions") {
        if (!validConditions(value)) {
            error = "--conditions takes letters among L, I, E, F, or \"-\"";
            return false;
        }
        line.conditions = value;
    } else if (name == "--cutoff-identities" || name == "--cutoff-positives") {
        // The reference picks the field that readPercent fills, so one branch serves both cutoffs
        // and the message names whichever option was given.
        std::uint8_t& target = name == "--cutoff-identities" ? line.cutoffIdentities : line.cutoffPositives;
        if (!readPercent(value, target)) {
            error = name + " takes a whole number from 0 to 100";
            return false;
        }
    } else if (name == "--out-dir") {
        // An empty value, as from "--out-dir=", is refused here.
        if (value.empty()) {
            error = "--out-dir takes a folder";
            return false;
        }
        line.outDir = value;
    } else if (IsExportValueOption(name)) {
        return ReadExportOption(name, value, line, error);
    } else {
        error = "unknown option " + name;
        return false;
    }
    return true;
}

// This must name the same options as readValueOption. A value option known there but missing here
// is reported as unknown before its value is read.
bool takesValue(const std::string& name)
{
    return name == "--separator" || name == "--conditions" || name == "--cutoff-identities" ||
           name == "--cutoff-positives" || name == "--out-dir" || IsExportValueOption(name);
}

} // namespace

bool ReadCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An argument is a report when options have ended, when it is shorter than two characters
        // or does not start with '-', or when it is "-". So "x" and "-" are reports and "-q" is an
        // option. After "--", even "--help" is taken as a report name.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || arg == "-") {
            line.reports.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version" || arg == "-v") {
            line.version = true;
        } else if (arg == "--no-accessions") {
            line.extractAccessions = false;
        } else if (arg == "--hide-repeated-queries") {
            line.showRepeatedQueries = false;
        } else if (arg == "--no-regional-conversion") {
            line.regionalConversion = false;
        } else if (arg == "--force") {
            line.force = true;
        } else if (arg == "--allow-truncated") {
            line.allowTruncated = true;
        } else if (arg == "--quiet" || arg == "-q") {
            line.quiet = true;
        } else if (arg == "--statistics") {
            line.statistics = true;
        } else if (arg == "--coverage") {
            line.coverage = true;
        } else if (arg == "--graphics") {
            line.graphics = true;
        } else {
            // The name is everything before the first '=', or the whole argument when there is
            // none: "--cutoff-positives=70" gives the name "--cutoff-positives" and the value
            // "70".
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            // The message quotes the whole argument, value included.
            if (!takesValue(name)) {
                error = "unknown option " + arg;
                return false;
            }
            // Without "=", the value must be the next argument: "--out-dir" as the last argument
            // fails here. The next argument is taken whatever it looks like, even if it starts
            // with '-'.
            if (equals == std::string::npos && i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // The ++i consumes the next argument, so the loop does not read it again as a report
            // or option.
            const std::string value = equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
            if (!readValueOption(name, value, line, error))
                return false;
        }
    }
    // Help and version skip the report checks, so they need no report. They are acted on only
    // after every argument has been read, so an unknown option anywhere still fails first.
    if (line.help || line.version)
        return true;
    if (line.reports.empty()) {
        error = "no report given";
        return false;
    }
    // Standard input is copied only once, so "-" may appear once among the reports, including any
    // "-" given after "--".
    if (std::count(line.reports.begin(), line.reports.end(), "-") > 1) {
        error = "standard input (\"-\") can be read only once";
        return false;
    }
    // The export checks come last because they can depend on the full list of reports.
    return CheckExportOptions(line, error);
}

std::string UsageText()
{
    // The help text is joined from two raw strings around the export options' own usage text.
    return std::string(R"(Usage: sequora-parse [options] REPORT...

Parses NCBI BLAST text reports (older and newer layouts, bl2seq reports of two sequences,
CR LF or LF line breaks, or HTML reports named *.htm, *.html or *.htt) and BLAST XML reports
(-outfmt 5, known by their content whatever their name) into CSV files of one row per HSP:
REPORT-parsed-1.csv, REPORT-parsed-2.csv ... beside each report. XML gives the same columns
as the text report of the same search except those it does not carry: the "Method" line stays
empty, the query's masked letters show as XML writes them (not in lowercase), and a search
against a subject file has no database figures in its statistics. Each file holds a header
and at most 65000 rows; a file also closes after the row that takes it past about
15,000,000 bytes, so a spreadsheet can open it. A file appears under its name only when it
is complete.

A REPORT of "-" is read from standard input (kept in a private temporary file while it is
parsed, removed at the end); its files are named "stdin". The files of a report go into
--out-dir, else beside the report when it is a regular file in an ordinary folder, else
(standard input, /dev/stdin, a device or a pipe) into the current folder: a report's path
never places them anywhere else.

Options:
  --separator ,|;             field separator of the CSV files (default ",")
  --conditions LETTERS        warning letters a kept row may carry (default LIEF):
                              L length mismatch, I identities below 100 %, E expect above 0,
                              F fragment of the query; "-" keeps rows whatever their letters
  --cutoff-identities N       drop HSPs whose identities are below N percent (0-100, default 60)
  --cutoff-positives N        drop HSPs whose positives are below N percent (0-100, default 60)
  --no-accessions             do not extract accession numbers (no AccNum columns)
  --hide-repeated-queries     leave the query name empty on rows that repeat the previous one
  --no-regional-conversion    keep numbers and dates as the report writes them instead of
                              rewriting them in the regional format of this system
  --out-dir DIR               write the CSV files into DIR instead of beside the report
                              (created when missing)
  --force                     replace the files of an earlier run of the same report (CSV
                              files, --format tables, pictures; without it such files stop
                              the call)
  --allow-truncated           read the complete HSPs of a report that was cut off before its
                              final statistics (still reported on standard error); its
                              summary line marks it as cut off, and its last query gets
                              no statistics
  -q, --quiet                 no summary line
  --graphics                  also draw the hits of every query with hits along the query,
                              as REPORT-graphic-N.svg (N the query's number in the report)
  -h, --help                  show this text
  -v, --version               show the version
)") + ExportUsageText() +
           R"(
One line per report goes to standard output: queries, rows written, files written, seconds
(with -o, one line for the table, on standard error).
Messages go to standard error. A progress bar is drawn there when it is a terminal.
Exit status: 0 when every report was parsed, 1 when one or more failed (a table too large for
the memory of this machine is such a failure: "Out of Memory", no file written; multi-CSV
mode, without --format, needs little memory), 2 on a usage error
(found before any report is parsed: also files of an earlier run in the way, or two reports
that would write files of the same name), 130 or 143 when stopped by SIGINT or SIGTERM.
Every file (CSV files, tables, pictures) appears under its name only when it is complete; an
interruption, a full disk or another failure removes the unfinished file, the complete ones
stay.
)";
}

std::string VersionText()
{
    // SQ_VERSION must expand to a string literal, as it is joined to the others by literal
    // concatenation.
    return "sequora-parse " SQ_VERSION "\n";
}

// Only the fields that steer parsing are copied. A ';' separator selects Semicolon and any other
// separator selects Comma. allowTruncated chooses between parsing and refusing a cut-off report.
ParseOptions ParseOptionsOf(const CommandLine& line)
{
    ParseOptions options;
    options.conditions = line.conditions;
    options.cutoffIdentities = line.cutoffIdentities;
    options.cutoffPositives = line.cutoffPositives;
    options.csvMode = line.separator == ';' ? CsvMode::Semicolon : CsvMode::Comma;
    options.showRepeatedQueries = line.showRepeatedQueries;
    options.extractAccessions = line.extractAccessions;
    options.regionalConversion = line.regionalConversion;
    options.cutOffReports = line.allowTruncated ? CutOffReports::Parse : CutOffReports::Refuse;
    return options;
}

} // namespace sq
