/*
 * Checks what WriteErrorLog leaves in the error folder for each kind of call. The fixture points
 * the paths at a fresh per-process temporary folder and sets the application names. Each test then
 * lists the folder's files. A call with kind 1 writes no file but still returns a submission text.
 * Kind 2 with an empty message writes only a ".Message.txt" report, named in the submission
 * between the first two semicolons. Kind 2 with a message appends one CSV line per call to
 * Exception_Errors.txt under a header written once, and saves a picture through the installed
 * screen capture.
 */
#include "core/base/apptables.h"
#include "core/base/errorlog.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace sq {
namespace {

namespace fs = std::filesystem;

class ErrorLogFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("sq-errorlog-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        InitPaths(m_folder.string());
        InitAppNames();
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::vector<fs::path> errorFiles() const
    {
        std::vector<fs::path> files;
        // The error folder may not exist when nothing was written, so a missing folder counts as
        // no files.
        if (fs::exists(ErrorFolderPath()))
            for (const auto& entry : fs::directory_iterator(ErrorFolderPath()))
                files.push_back(entry.path());
        return files;
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_folder;
};

// Writes a few fixed bytes to the given path and reports success, so the picture step needs no
// real window.
class FakeCapture final : public ScreenCapture
{
public:
    bool saveMainWindowJpeg(const std::string& path) override
    {
        std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xD9";
        return true;
    }
};

TEST_F(ErrorLogFiles, StandardErrorWritesNothing)
{
    const std::string submission = WriteErrorLog(1, "msg", "details", "o (M)", "", "", "", "", 0);
    EXPECT_TRUE(errorFiles().empty());
    // rfind with position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(submission.rfind("Exception report submission for:  Sequora v", 0), 0u);
}

TEST_F(ErrorLogFiles, ExceptionReportWithoutDetailsWritesOnlyTheReport)
{
    const std::string submission = WriteErrorLog(2, "", "", "", "", "", "", "the \"report\", text", -1);
    const auto files = errorFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].filename().string().find(".Message.txt"), std::string::npos);
    // The report text is written unchanged, quotes and comma included, and ends with CRLF.
    EXPECT_EQ(read(files[0]), "the \"report\", text\r\n");
    // The submission names the report between its two separators.
    const std::size_t first = submission.find(';');
    ASSERT_NE(first, std::string::npos);
    // The text between the first and second semicolon must be the report's full path.
    EXPECT_EQ(submission.substr(first + 1, submission.find(';', first + 1) - first - 1), files[0].string());
}

TEST_F(ErrorLogFiles, ExceptionWithDetailsAddsLogLineAndPicture)
{
    FakeCapture capture;
    // The capture is installed only for these calls and removed after them, so later tests do not
    // keep a pointer to this local object.
    SetScreenCapture(&capture);
    WriteErrorLog(2, "bad, \"thing\"", "d", "Go (Unit)", "12", "Run", "Button1", "report", -1);
    WriteErrorLog(2, "again", "d", "Go (Unit)", "", "", "", "report", -1);
    SetScreenCapture(nullptr);
    const std::string log = read(ErrorFolderPath() + "Exception_Errors.txt");
    const std::string header =
        "\"\",\"Application\",\"Version\",\"Date\",\"Time\",\"Owner\",\"Unit\",\"Line\","
        "\"Method\",\"Sender\",\"Reference File\",\"Error message\"\r\n";
    ASSERT_EQ(log.rfind(header, 0), 0u);
    EXPECT_NE(log.find(",\"Go (Unit)\",\"12\",\"Run\",\"Button1\","), std::string::npos) << log;
    // In the log, the message's comma becomes a semicolon and its double quotes become
    // apostrophes, so "bad, \"thing\"" is stored as bad; 'thing'.
    EXPECT_NE(log.find(",\"bad; 'thing'\"\r\n"), std::string::npos);
    // Searching from offset 1 skips the header at the start; finding none shows the second call
    // appended without a new header.
    EXPECT_EQ(log.find(header, 1), std::string::npos); // the header only once
    int pictures = 0;
    for (const auto& file : errorFiles())
        pictures += file.extension() == ".jpg";
    // At least one, not one per call: only the presence of a .jpg file is required.
    EXPECT_GE(pictures, 1);
}

} // namespace
} // namespace sq
