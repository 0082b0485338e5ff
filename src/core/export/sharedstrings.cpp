/*
 * Keeps distinct texts in an open-addressing hash table with linear probing: m_slots holds entry
 * numbers plus one, and the entries point at copies of the texts packed into large blocks. add()
 * either finds a text or appends it and grows the table past half full. write() emits the SST
 * record with its Continue records, noting where every perBucket-th string starts, then the EXTSST
 * index built from those starts.
 */
#include "core/export/sharedstrings.h"

#include "core/export/biffrecords.h"
#include "core/export/compoundfile.h"
#include "core/export/littleendian.h"
#include "core/export/xlstext.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace sq {

namespace {

// A text longer than this gets a block of exactly its own length.
constexpr std::size_t BlockSize = 1 << 20;
// Must be a power of two, because slotOf masks with size - 1; grow() keeps this by doubling.
constexpr std::size_t FirstSlots = 1024;

std::uint32_t HashOf(std::string_view text)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
}

// A record whose body goes on in Continue records when it outgrows one record.
class ContinuedRecord
{
public:
    ContinuedRecord(CompoundFileWriter& out, std::uint16_t id) : m_out(out), m_id(id)
    {
        m_body.reserve(biff::MaxBody);
    }

    // The body is only written at next(), so position() adds the 4 header bytes of a record still
    // held in memory.
    [[nodiscard]] std::size_t room() const noexcept { return biff::MaxBody - m_body.size(); }
    // Stream position of the next byte, and its offset from the start of its record.
    [[nodiscard]] std::uint64_t position() const noexcept { return m_out.position() + 4 + m_body.size(); }
    [[nodiscard]] std::size_t recordOffset() const noexcept { return 4 + m_body.size(); }

    void put(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        m_body.insert(m_body.end(), bytes, bytes + size);
    }
    void next()
    {
        // The first body goes out under the given id; every later one is a Continue record.
        WriteRecord(m_out, m_id, m_body.data(), m_body.size());
        m_id = biff::Continue;
        m_body.clear();
    }
    void finish() { next(); }

private:
    CompoundFileWriter& m_out;
    std::uint16_t m_id;
    std::vector<unsigned char> m_body;
};

struct BucketStart
{
    std::uint64_t position;
    std::size_t recordOffset;
};

// One string: its header (length, flags) stays in one record; its characters may be split
// over records, and each Continue record that goes on with them starts with the flags byte
// again. A two-byte character is never split.
void PutString(ContinuedRecord& record, const XlsText& text)
{
    const std::size_t charSize = text.wide ? 2 : 1;
    const unsigned char flags = text.wide ? 1 : 0;
    unsigned char header[3];
    PutU16(header, static_cast<std::uint16_t>(text.chars));
    header[2] = flags;
    record.put(header, sizeof header);
    const char* bytes = text.bytes.data();
    std::size_t left = text.bytes.size();
    while (left > 0) {
        // Rounded down to whole characters so a two-byte character is never split: with 5 bytes of
        // room and wide text, 4 bytes (2 characters) go in. The 3-byte header is put without a
        // room check; write() makes sure it fits.
        const std::size_t fits = std::min(left, record.room() / charSize * charSize);
        if (fits == 0) {
            record.next();
            record.put(&flags, 1);
            continue;
        }
        record.put(bytes, fits);
        bytes += fits;
        left -= fits;
    }
}

// Each EXTSST entry holds the stream position of a bucket's first string, its offset inside its
// record, and a reserved zero.
void WriteExtSst(CompoundFileWriter& out, std::size_t perBucket, const std::vector<BucketStart>& buckets)
{
    RecordBytes body;
    body.u16(static_cast<unsigned>(perBucket));
    for (const BucketStart& bucket : buckets)
        body.u32(static_cast<std::uint32_t>(bucket.position))
            .u16(static_cast<unsigned>(bucket.recordOffset))
            .u16(0);
    WriteRecord(out, biff::ExtSst, body);
}

} // namespace

SharedStrings::SharedStrings() : m_slots(FirstSlots, 0)
{
}

// Returns the slot holding an equal text, or else the first free slot on the probe path. The loop
// ends because grow() keeps at least half the slots free. Hash and length are compared before
// memcmp.
std::size_t SharedStrings::slotOf(std::string_view text, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = m_slots[slot];
        if (held == 0)
            return slot;
        const Entry& entry = m_entries[held - 1];
        if (entry.hash == hash && entry.length == text.size() &&
            std::memcmp(entry.data, text.data(), text.size()) == 0)
            return slot;
    }
}

const char* SharedStrings::store(std::string_view text)
{
    // Empty texts share a static "" and use no block space.
    if (text.empty())
        return "";
    // When the text does not fit, the rest of the current block is left unused. m_blockSize starts
    // at 0, so the first stored text always allocates.
    if (m_blockUsed + text.size() > m_blockSize) {
        m_blockSize = std::max(BlockSize, text.size());
        m_blocks.push_back(std::make_unique<char[]>(m_blockSize));
        m_blockBytes += m_blockSize;
        m_blockUsed = 0;
    }
    char* place = m_blocks.back().get() + m_blockUsed;
    std::memcpy(place, text.data(), text.size());
    m_blockUsed += text.size();
    return place;
}

void SharedStrings::grow()
{
    // Rehashes into twice the slots; entry numbers stay as they were.
    std::vector<std::uint32_t> slots(m_slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::size_t slot = m_entries[i].hash & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
    m_slots.swap(slots);
}

std::uint32_t SharedStrings::add(std::string_view text)
{
    const std::uint32_t hash = HashOf(text);
    const std::size_t slot = slotOf(text, hash);
    if (m_slots[slot] != 0)
        return m_slots[slot] - 1;
    const auto number = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back({store(text), static_cast<std::uint32_t>(text.size()), hash});
    m_slots[slot] = number + 1;
    // With 1024 slots, the 513th entry makes 1026 > 1024, and the table grows to 2048.
    if (m_entries.size() * 2 > m_slots.size())
        grow();
    return number;
}

std::uint32_t SharedStrings::find(std::string_view text) const
{
    // An unknown text also yields 0, the number of the first text, so this only serves texts added
    // before.
    const std::uint32_t held = m_slots[slotOf(text, HashOf(text))];
    return held == 0 ? 0 : held - 1;
}

std::size_t SharedStrings::memoryBytes() const noexcept
{
    return m_entries.capacity() * sizeof(Entry) + m_slots.capacity() * sizeof(std::uint32_t) + m_blockBytes;
}

void SharedStrings::write(CompoundFileWriter& out, std::uint32_t references) const
{
    const std::size_t unique = m_entries.size();
    // About 128 buckets and at least 8 strings per bucket: 10,000 strings give 79 per bucket and
    // 127 buckets.
    const std::size_t perBucket = std::max<std::size_t>(unique / 128 + 1, 8);
    std::vector<BucketStart> buckets;
    ContinuedRecord record(out, biff::Sst);
    unsigned char counts[8];
    PutU32(counts, references);
    PutU32(counts + 4, static_cast<std::uint32_t>(unique));
    record.put(counts, sizeof counts);
    XlsText text;
    for (std::size_t i = 0; i < unique; ++i) {
        const Entry& entry = m_entries[i];
        // Texts are encoded only now, limited to MaxCellChars characters.
        EncodeXlsText({entry.data, entry.length}, MaxCellChars, text);
        const std::size_t charSize = text.wide ? 2 : 1;
        // A string's header and its first character must start in the same record, so a Continue
        // record is begun first when they don't fit; an empty string needs only the 3 header
        // bytes.
        if (record.room() < 3 + (text.chars > 0 ? charSize : 0))
            record.next();
        // Taken after that check, so the bucket points where the string really begins.
        if (i % perBucket == 0)
            buckets.push_back({record.position(), record.recordOffset()});
        PutString(record, text);
    }
    record.finish();
    // EXTSST follows the finished SST and its Continue records.
    WriteExtSst(out, perBucket, buckets);
}

} // namespace sq
