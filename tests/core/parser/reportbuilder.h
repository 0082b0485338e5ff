#pragma once
// Builds small BLAST text reports in the older (blastall) or newer (BLAST+) layout, so that
// tests can state the few fields they care about and get well-formed alignment blocks.

#include <string>
#include <vector>

namespace sq::testing {

enum class Layout
{
    Older,
    Newer
};

struct HspSpec
{
    std::string score = "95.6 bits (48)";
    std::string expect = "3e-18";
    std::string method;
    std::string identities = "60/60 (100%)";
    std::string positives;
    std::string gaps;
    std::string strand;
    std::string frame;
    long queryStart = 1;
    long subjectStart = 1;
    bool subjectFalls = false; // the subject runs backwards (minus strand)
    std::string query = std::string(60, 'A');
    std::string middle;  // empty: the consensus repeats the query
    std::string subject; // empty: the subject repeats the query
    std::size_t lineWidth = 60;
};

struct HitSpec
{
    std::string name = "gi|42|ref|NP_7.1| actin";
    long length = 60;
    std::vector<HspSpec> hsps = {HspSpec{}};
};

struct QuerySpec
{
    std::string name = "query1 test";
    long length = 60;
    std::vector<HitSpec> hits = {HitSpec{}};
    std::string roundHeading; // e.g. "Results from round 2", written before the hits
};

struct ReportSpec
{
    std::string program = "BLASTN";
    Layout layout = Layout::Older;
    std::vector<QuerySpec> queries = {QuerySpec{}};
    bool finalStatistics = true;
};

std::string BuildReport(const ReportSpec& spec);

// The alignment lines of one HSP as the parser stores them (CR LF between lines).
std::string ExpectedAlignment(const HspSpec& hsp, Layout layout);

} // namespace sq::testing
