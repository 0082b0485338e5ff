#include "core/platform/process.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(Launch, MissingTargetsGiveFailureCodes)
{
    EXPECT_EQ(OpenDocument(""), LaunchFileNotFound);
    EXPECT_EQ(OpenDocument("/tmp/no-such-file-for-sequora.txt"), LaunchFileNotFound);
    EXPECT_EQ(OpenDocument("/no/such/folder/file.txt"), LaunchPathNotFound);
    EXPECT_EQ(StartProgram("/no/such/program", {}), LaunchFileNotFound);
    EXPECT_EQ(StartProgram("no-such-program-for-sequora", {}), LaunchNoAssociation);
    EXPECT_LE(LaunchFileNotFound, 32);
}

TEST(Launch, ArgumentsReachTheProgramUnchanged)
{
    // No shell sits in between: metacharacters arrive as they are.
    const ProcessOutput out = RunProgram("printf", {"%s|", "a b", "$(id)", "; rm -rf x"});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.output, "a b|$(id)|; rm -rf x|");
    EXPECT_EQ(RunProgram("no-such-program-for-sequora", {}).exitCode, -1);
}

TEST(Launch, ErrorTexts)
{
    EXPECT_EQ(LaunchErrorText(LaunchFileNotFound), "The system cannot find the file specified.");
    EXPECT_FALSE(SystemErrorText(2).empty());
}

} // namespace
} // namespace sq
