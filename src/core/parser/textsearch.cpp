#include "core/parser/textsearch.h"

#include "core/base/textutil.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace sq {

namespace {

bool equalNoCase(const char* a, std::string_view b) noexcept
{
    for (std::size_t i = 0; i < b.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// Clips a search range to the text; false when the needle cannot fit.
bool clipRange(std::string_view text, std::string_view needle, std::size_t from, std::size_t& end) noexcept
{
    if (end > text.size())
        end = text.size();
    return !needle.empty() && from <= end && end - from >= needle.size();
}

// How common a character is in report text: higher is more common.
int commonness(char c) noexcept
{
    if (c == ' ')
        return 100;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return 40;
    if (c >= '0' && c <= '9')
        return 30;
    switch (c) {
    case '\n':
    case '\r':
        return 15;
    case '-':
        return 10;
    case '>':
        return 1;
    case '=':
    case ':':
    case '%':
        return 2;
    case '(':
    case ')':
    case '/':
        return 3;
    default:
        return 5;
    }
}

// The offset of the needle's least common character; with ignoreCase only non-letters count
// (a letter would need two searches), falling back to the first character.
std::size_t anchorOf(std::string_view needle, bool ignoreCase) noexcept
{
    std::size_t best = 0;
    int bestScore = 1000;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        const char c = needle[i];
        if (ignoreCase && LowerAscii(c) != c)
            continue;
        if (ignoreCase && c >= 'a' && c <= 'z')
            continue;
        if (commonness(c) < bestScore) {
            bestScore = commonness(c);
            best = i;
        }
    }
    return best;
}

// anchorOf, remembered per needle: markers are searched millions of times. A stale entry (a
// needle at a reused address) only picks a worse anchor; every hit is still compared whole.
std::size_t cachedAnchor(std::string_view needle, bool ignoreCase) noexcept
{
    struct Entry
    {
        const char* data = nullptr;
        std::size_t size = 0;
        std::size_t anchor = 0;
        bool ignoreCase = false;
    };
    static thread_local std::array<Entry, 64> cache{};
    const auto key = reinterpret_cast<std::uintptr_t>(needle.data());
    Entry& entry = cache[(key ^ (key >> 7) ^ needle.size()) % cache.size()];
    if (entry.data != needle.data() || entry.size != needle.size() || entry.ignoreCase != ignoreCase)
        entry = {needle.data(), needle.size(), anchorOf(needle, ignoreCase), ignoreCase};
    return entry.anchor < needle.size() ? entry.anchor : 0;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define SQ_FEED_SCAN_AVX2 1
// The 32-byte searches run where the processor has them, unless switched off.
// (Set while static objects are made, so the processor is looked at first; a search made
// before that takes the portable path.)
bool cpuHasAvx2() noexcept
{
    __builtin_cpu_init();
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
bool wideSearch = cpuHasAvx2();
// Bit i set where p[i] is a line feed and p[i + 1] the letter lower in either case (a letter
// with the 0x20 bit set is its lower case).
__attribute__((target("avx2"), always_inline)) inline std::uint32_t feedLetterMask(const char* p,
                                                                                   char lower) noexcept
{
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i letter =
        _mm256_cmpeq_epi8(_mm256_or_si256(next, _mm256_set1_epi8(0x20)), _mm256_set1_epi8(lower));
    const __m256i feed = _mm256_cmpeq_epi8(here, _mm256_set1_epi8('\n'));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(feed, letter)));
}

// The wide part of findFeedThenLetter on processors with AVX2, 64 offsets a round: answers the
// offset where it stopped and sets found to the first hit, or NotFound when it saw none.
__attribute__((target("avx2"))) std::size_t scanFeedThenLetterAvx2(std::string_view text, char lower,
                                                                   std::size_t at, std::size_t last,
                                                                   std::size_t& found) noexcept
{
    for (; at + 65 <= text.size() && at + 64 <= last + 1; at += 64) {
        const std::uint64_t mask = feedLetterMask(text.data() + at, lower) |
                                   (std::uint64_t{feedLetterMask(text.data() + at + 32, lower)} << 32);
        if (mask != 0) {
            found = at + static_cast<std::size_t>(__builtin_ctzll(mask));
            return at;
        }
    }
    found = NotFound;
    return at;
}

// findText on processors with AVX2: 32 starts a round are kept when their first character and
// the one at gap match the needle's, and only those are compared whole. A line feed and the
// rarest character of a marker rarely stand at the marker's distance by chance.
__attribute__((target("avx2"))) std::size_t findPairThenCompareAvx2(std::string_view text,
                                                                    std::string_view needle, std::size_t from,
                                                                    std::size_t end, std::size_t gap) noexcept
{
    const char* base = text.data();
    const std::size_t last = end - needle.size(); // the last start that fits
    const __m256i first = _mm256_set1_epi8(needle.front());
    const __m256i second = _mm256_set1_epi8(needle[gap]);
    std::size_t at = from;
    for (; at + 32 <= last + 1; at += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + at));
        const __m256i there = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + at + gap));
        auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(here, first), _mm256_cmpeq_epi8(there, second))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t start = at + static_cast<std::size_t>(__builtin_ctz(mask));
            if (std::memcmp(base + start, needle.data(), needle.size()) == 0)
                return start;
        }
    }
    for (; at <= last; ++at)
        if (base[at] == needle.front() && base[at + gap] == needle[gap] &&
            std::memcmp(base + at, needle.data(), needle.size()) == 0)
            return at;
    return NotFound;
}
#endif

// The next line start (a line feed) followed by the letter c in either case, at or after from
// and before last; NotFound when there is none. Headings such as "Results from round" are
// found this way without stopping at every line.
std::size_t findFeedThenLetter(std::string_view text, char c, std::size_t from, std::size_t last) noexcept
{
    const char lower = LowerAscii(c);
    const char upper = static_cast<char>(lower - 'a' + 'A');
    std::size_t at = from;
#if defined(SQ_FEED_SCAN_AVX2)
    if (wideSearch) {
        std::size_t found = NotFound;
        at = scanFeedThenLetterAvx2(text, lower, at, last, found);
        if (found != NotFound)
            return found;
    }
#endif
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    // A letter in either case with the 0x20 bit set is its lower case.
    const __m128i lo = _mm_set1_epi8(lower);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; at + 17 <= text.size() && at + 16 <= last + 1; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + 1));
        const __m128i letter = _mm_cmpeq_epi8(_mm_or_si128(next, caseBit), lo);
        const int mask = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, feed), letter));
        if (mask != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; at <= last && at + 1 < text.size(); ++at)
        if (text[at] == '\n' && (text[at + 1] == lower || text[at + 1] == upper))
            return at;
    return NotFound;
}

bool isLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

void UseWideSearch(bool on) noexcept
{
#if defined(SQ_FEED_SCAN_AVX2)
    wideSearch = on && cpuHasAvx2();
#else
    (void)on;
#endif
}

std::size_t findText(std::string_view text, std::string_view needle, std::size_t from,
                     std::size_t end) noexcept
{
    if (!clipRange(text, needle, from, end))
        return NotFound;
    if (needle.size() == 1) {
        // Line breaks are searched once per line: no anchor to choose.
        const void* hit = std::memchr(text.data() + from, needle.front(), end - from);
        return hit == nullptr ? NotFound
                              : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    }
    // Look for the needle's rarest character with memchr and compare around each hit: report
    // text is mostly letters, digits and blanks, and markers carry ">", "=", ":" or ")".
    const std::size_t anchor = cachedAnchor(needle, false);
#if defined(SQ_FEED_SCAN_AVX2)
    if (wideSearch)
        return findPairThenCompareAvx2(text, needle, from, end, anchor != 0 ? anchor : 1);
#endif
    const char key = needle[anchor];
    const char* base = text.data();
    std::size_t at = from + anchor;
    const std::size_t last = end - needle.size() + anchor; // last offset the anchor may take
    while (at <= last) {
        const void* hit = std::memchr(base + at, key, last - at + 1);
        if (hit == nullptr)
            return NotFound;
        at = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        const std::size_t start = at - anchor;
        // The first and last characters settle most candidates without a call: markers
        // start with a line feed, and the "= " of a label recurs in every header line.
        if (base[start] == needle.front() && base[start + needle.size() - 1] == needle.back() &&
            std::memcmp(base + start, needle.data(), needle.size()) == 0)
            return start;
        ++at;
    }
    return NotFound;
}

std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from,
                       std::size_t end) noexcept
{
    if (!clipRange(text, needle, from, end))
        return NotFound;
    if (needle.size() >= 2 && needle[0] == '\n' && isLetter(needle[1])) {
        const std::size_t last = end - needle.size();
        for (std::size_t at = from; at <= last; ++at) {
            at = findFeedThenLetter(text, needle[1], at, last);
            if (at == NotFound)
                return NotFound;
            if (equalNoCase(text.data() + at, needle))
                return at;
        }
        return NotFound;
    }
    const std::size_t anchor = cachedAnchor(needle, true);
    const char key = needle[anchor];
    const char lower = LowerAscii(key);
    const char upper = (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 'a' + 'A') : lower;
    const std::size_t last = end - needle.size() + anchor;
    for (std::size_t at = from + anchor; at <= last; ++at) {
        if (lower == upper) {
            const void* hit = std::memchr(text.data() + at, key, last - at + 1);
            if (hit == nullptr)
                return NotFound;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        } else if (text[at] != lower && text[at] != upper) {
            continue;
        }
        if (equalNoCase(text.data() + at - anchor, needle))
            return at - anchor;
    }
    return NotFound;
}

std::size_t findLastNoCase(std::string_view text, std::string_view needle, std::size_t from,
                           std::size_t end) noexcept
{
    if (!clipRange(text, needle, from, end))
        return NotFound;
    const char first = needle.front();
    const bool letter = LowerAscii(first) != first || (first >= 'a' && first <= 'z');
    std::size_t limit = end - needle.size() + 1; // candidates lie in [from, limit)
    while (limit > from) {
        std::size_t at = limit - 1;
        if (!letter) {
            const void* hit = memrchr(text.data() + from, first, limit - from);
            if (hit == nullptr)
                return NotFound;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        }
        if (equalNoCase(text.data() + at, needle))
            return at;
        limit = at;
    }
    return NotFound;
}

std::string_view trimLeadingSpaces(std::string_view text) noexcept
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

} // namespace sq
