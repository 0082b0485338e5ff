/*
 * Owns at most one text copy of an HTML report. write and writeInFolder first remove any earlier
 * copy, then record the new path as a pending file and fill it through WriteHtmlReportText. remove
 * and the destructor unlink the file, release its slot and clear the path, so the object can be
 * written again.
 */
#include "core/parser/htmltextcopy.h"

#include "core/base/textutil.h"
#include "core/parser/htmlreport.h"
#include "core/platform/pendingfiles.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace sq {

HtmlTextCopy::~HtmlTextCopy()
{
    remove();
}

Expected<void> HtmlTextCopy::write(const std::string& htmlFile, const std::string& textFile)
{
    remove();
    {
        // The path and its pending slot are set under one hold, so an interruption sees both or
        // neither.
        const PendingFiles::Hold hold;
        m_path = textFile;
        m_pendingSlot = PendingFiles::Add(m_path);
    }
    return fill(htmlFile);
}

Expected<void> HtmlTextCopy::writeInFolder(const std::string& htmlFile, const std::string& folder)
{
    remove();
    std::string name = folder + (folder.ends_with('/') ? "" : "/") + "sequora-XXXXXX.txt";
    int fd = -1;
    {
        // Created and remembered together, so an interruption never leaves it behind.
        const PendingFiles::Hold hold;
        // The suffix length 4 keeps ".txt" while the six X's are replaced. The file is created
        // here and closed at once; fill reopens it by name.
        fd = ::mkstemps(name.data(), 4);
        if (fd >= 0) {
            m_path = name;
            m_pendingSlot = PendingFiles::Add(m_path);
        }
    }
    if (fd < 0)
        return Failure{errno != 0 ? errno : EIO, "Rewrite: text copy of " + htmlFile};
    ::close(fd);
    return fill(htmlFile);
}

Expected<void> HtmlTextCopy::fill(const std::string& htmlFile)
{
    if (auto written = WriteHtmlReportText(htmlFile, m_path); !written) {
        Failure failure = written.error();
        failure.message = ReplaceAll(failure.message, m_path, "text copy of " + htmlFile);
        // A failed copy is unlinked and forgotten, so path() is empty after any failure.
        remove();
        return failure;
    }
    return {};
}

void HtmlTextCopy::remove() noexcept
{
    // An empty path means there is no copy, which also makes a second call do nothing.
    if (m_path.empty())
        return;
    ::unlink(m_path.c_str());
    PendingFiles::Release(m_pendingSlot);
    m_pendingSlot = -1;
    m_path.clear();
}

} // namespace sq
