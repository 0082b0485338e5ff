// The CSV files of one report, found and removed as one set.

#include "parsertesting.h"

#include "core/parser/csvfileset.h"

namespace sq::testing {
namespace {

TEST(CsvFileSet, FindsTheFilesOfTheReportOnlyInNumberOrder)
{
    ScratchFolder folder;
    // Near misses sit beside the report's files: another base name, a non-number, number 0, a
    // ".bak" suffix, a prefix before the name and a hidden copy with a longer trailing suffix; the
    // hidden copy with the six-letter suffix is found.
    for (const char* name : {"r.txt-parsed-10.csv", "r.txt-parsed-2.csv", ".r.txt-parsed-3.csv.ab12cd",
                             "r.txt", "r.txt2-parsed-1.csv", "r.txt-parsed-x.csv", "r.txt-parsed-1.csv.bak",
                             "r.txt-parsed-0.csv", "x-r.txt-parsed-1.csv", ".r.txt-parsed-4.csv.toolongname"})
        folder.write(name, "x");
    const std::string base = folder.file("r.txt");
    const std::vector<std::string> found = FindCsvFiles(base);
    // Files are ordered by their number, not as text, where "10" would come before "2".
    EXPECT_EQ(found, (std::vector<std::string>{folder.file("r.txt-parsed-2.csv"),
                                               folder.file(".r.txt-parsed-3.csv.ab12cd"),
                                               folder.file("r.txt-parsed-10.csv")}));
    // Several files are described by their count and the first and last names; a single file by
    // its name alone.
    EXPECT_EQ(DescribeCsvFiles(found), "3 files: r.txt-parsed-2.csv ... r.txt-parsed-10.csv");
    EXPECT_EQ(DescribeCsvFiles({found[0]}), "r.txt-parsed-2.csv");
    ASSERT_TRUE(RemoveCsvFiles(found).has_value());
    EXPECT_TRUE(FindCsvFiles(base).empty());
    // Removing the set leaves files of other reports untouched.
    EXPECT_TRUE(std::filesystem::exists(folder.file("r.txt2-parsed-1.csv")));
}

} // namespace
} // namespace sq::testing
