#pragma once
// Finds one marker in the scanner's text again and again without searching the same bytes
// twice: it remembers where the last search started, what it found and how far it looked.

#include <cstddef>
#include <string>
#include <string_view>

namespace sq {

class MarkerFinder
{
public:
    MarkerFinder() = default;
    explicit MarkerFinder(std::string marker, bool ignoreCase = false)
        : m_marker(std::move(marker)), m_ignoreCase(ignoreCase)
    {
    }

    // Changes the marker (the layouts' spellings switch once per parse) and forgets.
    void setMarker(std::string marker);
    [[nodiscard]] const std::string& marker() const noexcept { return m_marker; }

    // First occurrence at or after from in text (which only ever grows at its end between
    // calls, until reset or shift), NotFound when there is none.
    [[nodiscard]] std::size_t find(std::string_view text, std::size_t from);

    // What a find from from would answer, taken from what this finder already knows: the
    // occurrence it found after starting at or before from, when that lies at or after from;
    // NotFound when it cannot tell without searching.
    [[nodiscard]] std::size_t known(std::size_t from) const noexcept;
    // Takes over an answer another finder of the same marker knew for from.
    void adopt(std::size_t from, std::size_t found) noexcept;

    // Forgets everything (the text was replaced).
    void reset() noexcept;
    // The text lost its first shift bytes.
    void shift(std::size_t shift) noexcept;

private:
    [[nodiscard]] std::size_t search(std::string_view text, std::size_t from) const;

    std::string m_marker;
    bool m_ignoreCase = false;
    std::size_t m_from = 0;
    std::size_t m_found = 0;
    std::size_t m_searchedTo = 0; // valid while nothing was found
    bool m_valid = false;
};

} // namespace sq
