#pragma once
// What a parse is asked to do: which rows it keeps, where they go and how values are written.

#include <cstdint>
#include <string>

namespace sq {

// Where the rows of a parse go: into the caller's record, or into CSV files beside the report
// with "," or ";" between fields.
enum class CsvMode : std::uint8_t
{
    None,
    Comma,
    Semicolon
};

// What a parse does with a report cut off before its final statistics, after saying so: stop
// there, ask the user whether to read the HSPs that are complete, or read them.
enum class CutOffReports : std::uint8_t
{
    Refuse,
    Ask,
    Parse
};

// The options of one parse. The defaults keep every row and leave numbers as the report
// writes them.
struct ParseOptions
{
    // The warning letters a kept row may carry (any of L, I, E, F); "-" keeps every row.
    std::string conditions = "-";
    std::uint8_t cutoffIdentities = 0; // rows below this identities percentage are dropped
    std::uint8_t cutoffPositives = 0;  // the same for positives
    CsvMode csvMode = CsvMode::None;
    bool showRepeatedQueries = true; // false: a query's name only on its first row
    bool extractAccessions = true;   // accession numbers of query and subject in their own columns
    bool regionalConversion = false; // numbers and dates written in the regional format
    CutOffReports cutOffReports = CutOffReports::Refuse;
};

} // namespace sq
