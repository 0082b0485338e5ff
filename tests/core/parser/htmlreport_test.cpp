// Reducing an HTML report to the text the parser reads.

#include "parsertesting.h"

#include "core/parser/htmlreport.h"
#include "core/parser/htmltextcopy.h"

#include <filesystem>

namespace sq::testing {
namespace {

TEST(HtmlReport, NamesThatCountAsHtml)
{
    // Only the file's own extension counts, not a folder's name or an inner part of the name.
    for (const char* name : {"run.html", "RUN.HTM", "a.htt", "dir.txt/b.Html", "/a/.htm"})
        EXPECT_TRUE(IsHtmlReportName(name)) << name;
    for (const char* name :
         {"run.txt", "html", "a.ht", "htm.blast", "x.HTM.txt", "dir.htm.d/run.txt", "a.htmlx"})
        EXPECT_FALSE(IsHtmlReportName(name)) << name;
}

TEST(HtmlReport, KeepsTextBetweenTagsInOrder)
{
    EXPECT_EQ(CollectHtmlText("<b>Query=</b> q1\n<a href=x>hit</a>\n>last"),
              "Query= q1\nhit"); // the tail has no "<" after it
    EXPECT_EQ(CollectHtmlText("before <p>kept> too</p>after"), "kept> too");
    EXPECT_EQ(CollectHtmlText("no tags at all"), "");
}

TEST(HtmlReport, EntitiesInTheirOrderIgnoringCase)
{
    std::string text = "a &GT; b &lt; c &amp;lt; d&nbsp;e &Quot;f&quot; &copy;";
    ReplaceHtmlEntities(text);
    EXPECT_EQ(text, "a > b < c &lt; d e \"f\" \xA9");
}

TEST(HtmlReport, WritesTheTextAsOneLine)
{
    ScratchFolder folder;
    const std::string html =
        folder.write("r.html", "<PRE><b>BLASTP 2.12.0+</b>\n\nDatabase: x &amp; y\n</PRE>");
    const std::string text = folder.file("r.txt");
    ASSERT_TRUE(WriteHtmlReportText(html, text).has_value());
    EXPECT_EQ(readFile(text), "BLASTP 2.12.0+\n\nDatabase: x & y\n\r\n");
    const auto missing = WriteHtmlReportText(folder.file("none.html"), text);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().code, ENOENT);
}

// The text copy lives only as long as its owner, and a failure names the report, never the copy.
TEST(HtmlTextCopy, IsRemovedWithItsOwnerAndNeverNamedToTheUser)
{
    ScratchFolder folder;
    const std::string html = folder.write("r.html", "<PRE>BLASTP 2.12.0+</PRE>");
    std::string copyPath;
    {
        HtmlTextCopy copy;
        ASSERT_TRUE(copy.writeInFolder(html, folder.file("")).has_value());
        copyPath = copy.path();
        EXPECT_EQ(readFile(copyPath), "BLASTP 2.12.0+\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(copyPath));
    HtmlTextCopy copy;
    const auto failed = copy.write(html, folder.file("missing/t.txt"));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().code, ENOENT);
    EXPECT_EQ(failed.error().message, "Rewrite: text copy of " + html);
    const auto noFolder = copy.writeInFolder(html, folder.file("missing"));
    ASSERT_FALSE(noFolder.has_value());
    EXPECT_EQ(noFolder.error().message, "Rewrite: text copy of " + html);
    EXPECT_TRUE(copy.path().empty());
}

} // namespace
} // namespace sq::testing
