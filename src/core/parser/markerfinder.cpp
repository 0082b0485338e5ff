/*
 * Caches one search. A valid state remembers the start m_from, the hit m_found and how far the
 * text was searched. find answers from that state while the caller's start stays at or after
 * m_from. shift and reset keep the state in step with the text, and known and adopt let another
 * finder share an answer without searching.
 */
#include "core/parser/markerfinder.h"

#include "core/parser/textsearch.h"

namespace sq {

void MarkerFinder::setMarker(std::string marker)
{
    m_marker = std::move(marker);
    // Positions remembered for the old marker would be wrong for the new one.
    reset();
}

std::size_t MarkerFinder::find(std::string_view text, std::size_t from)
{
    if (m_valid && from >= m_from) {
        // Nothing can lie between from and the remembered hit, because the search from m_from
        // found none earlier.
        if (m_found != NotFound && from <= m_found)
            return m_found;
        if (m_found == NotFound) {
            // Only the bytes added since the last look can hold a new occurrence.
            const std::size_t overlap = m_marker.size() - 1;
            // Backs up by the marker size minus one, so that a match straddling the old end is
            // still found. With "Score", text searched to 1000 and from at 200, the search starts
            // at 996.
            const std::size_t start = m_searchedTo > from + overlap ? m_searchedTo - overlap : from;
            if (start == from)
                m_from = from; // the bytes between the last look and from were never searched
            m_found = search(text, start);
            m_searchedTo = text.size();
            return m_found;
        }
    }
    m_valid = true;
    m_from = from;
    m_found = search(text, from);
    m_searchedTo = text.size();
    return m_found;
}

std::size_t MarkerFinder::known(std::size_t from) const noexcept
{
    return m_valid && from >= m_from && m_found != NotFound && from <= m_found ? m_found : NotFound;
}

void MarkerFinder::adopt(std::size_t from, std::size_t found) noexcept
{
    m_valid = true;
    m_from = from;
    m_found = found;
}

std::size_t MarkerFinder::search(std::string_view text, std::size_t from) const
{
    return m_ignoreCase ? findNoCase(text, m_marker, from) : findText(text, m_marker, from);
}

void MarkerFinder::reset() noexcept
{
    m_valid = false;
}

void MarkerFinder::shift(std::size_t shift) noexcept
{
    if (!m_valid)
        return;
    // A start or hit inside the removed bytes cannot be moved, so the finder forgets everything.
    // Otherwise each position moves down: a start of 100 and a hit at 150, shifted by 80, become
    // 20 and 70.
    if (m_from < shift || (m_found != NotFound && m_found < shift)) {
        m_valid = false;
        return;
    }
    m_from -= shift;
    if (m_found != NotFound)
        m_found -= shift;
    m_searchedTo = m_searchedTo >= shift ? m_searchedTo - shift : 0;
}

} // namespace sq
