#pragma once
// The text copy of an HTML report, which the parser reads in the report's place. It exists
// only while the parse runs: it is removed when the copy goes, and by an interruption (it is
// one of the PendingFiles), so no copy is left behind. Its name means nothing to the user:
// a failure names the report ("text copy of REPORT") instead.

#include "core/platform/expected.h"

#include <string>

namespace sq {

class HtmlTextCopy final
{
public:
    HtmlTextCopy() = default;
    // Removes the copy.
    ~HtmlTextCopy();
    HtmlTextCopy(const HtmlTextCopy&) = delete;
    HtmlTextCopy& operator=(const HtmlTextCopy&) = delete;

    // Writes the text of htmlFile as the file textFile.
    [[nodiscard]] Expected<void> write(const std::string& htmlFile, const std::string& textFile);
    // Writes the text of htmlFile into a new file of folder with a unique name.
    [[nodiscard]] Expected<void> writeInFolder(const std::string& htmlFile, const std::string& folder);
    // The copy's file name; empty before a write.
    [[nodiscard]] const std::string& path() const noexcept { return m_path; }
    // Removes the copy now.
    void remove() noexcept;

private:
    // Writes the text into the file of m_path; a failure removes it.
    [[nodiscard]] Expected<void> fill(const std::string& htmlFile);

    std::string m_path;
    int m_pendingSlot = -1;
};

} // namespace sq
