#include "core/parser/xmlreport.h"

#include "core/parser/textsearch.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

namespace {

constexpr std::size_t HeadSize = 4096;

bool isXmlSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void skipSpace(std::string_view& text)
{
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
}

// Skips what may stand between the declaration and the first element: white space,
// comments, processing instructions and the document type. False when the head ends first.
bool skipProlog(std::string_view& text)
{
    for (;;) {
        skipSpace(text);
        std::string_view close;
        if (text.starts_with("<!--"))
            close = "-->";
        else if (text.starts_with("<?"))
            close = "?>";
        else if (text.starts_with("<!"))
            close = ">";
        else
            return !text.empty();
        const std::size_t end = text.find(close, 2);
        if (end == std::string_view::npos)
            return false;
        text.remove_prefix(end + close.size());
    }
}

} // namespace

bool LooksLikeXmlReport(std::string_view head)
{
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    if (!head.starts_with("<?xml") || head.size() < 6 || !isXmlSpace(head[5]))
        return false;
    const std::size_t declarationEnd = head.find("?>");
    if (declarationEnd == std::string_view::npos)
        return true;
    head.remove_prefix(declarationEnd + 2);
    // A first element out of sight: the reader decides.
    if (!skipProlog(head))
        return true;
    return !(head.size() >= 5 && findNoCase(head.substr(0, 5), "<html", 0) == 0);
}

bool IsXmlReportFile(const std::string& fileName)
{
    // Only a file is looked into: a pipe or a device could keep the open or the read waiting.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string head(HeadSize, '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    head.resize(got);
    return LooksLikeXmlReport(head);
}

} // namespace sq
