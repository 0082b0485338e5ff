#pragma once
// The records of a BIFF8 workbook stream: their numbers, a builder for their bodies, and
// writing a record (number, length, body) to the stream.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sq {

class CompoundFileWriter;

namespace biff {
constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
constexpr std::uint16_t Codepage = 0x0042;
constexpr std::uint16_t Window1 = 0x003D;
constexpr std::uint16_t Window2 = 0x023E;
constexpr std::uint16_t DateMode = 0x0022;
constexpr std::uint16_t Font = 0x0031;
constexpr std::uint16_t Format = 0x041E;
constexpr std::uint16_t Xf = 0x00E0;
constexpr std::uint16_t Style = 0x0293;
constexpr std::uint16_t Palette = 0x0092;
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t Sst = 0x00FC;
constexpr std::uint16_t ExtSst = 0x00FF;
constexpr std::uint16_t Continue = 0x003C;
constexpr std::uint16_t Index = 0x020B;
constexpr std::uint16_t DefColWidth = 0x0055;
constexpr std::uint16_t ColInfo = 0x007D;
constexpr std::uint16_t Dimensions = 0x0200;
constexpr std::uint16_t Row = 0x0208;
constexpr std::uint16_t Number = 0x0203;
constexpr std::uint16_t LabelSst = 0x00FD;
constexpr std::uint16_t DbCell = 0x00D7;

// The longest record body; longer contents go on in Continue records.
constexpr std::size_t MaxBody = 8224;
} // namespace biff

// The body of one record, built field by field.
class RecordBytes
{
public:
    RecordBytes& u8(unsigned value);
    RecordBytes& u16(unsigned value);
    RecordBytes& u32(std::uint32_t value);
    RecordBytes& f64(double value);
    RecordBytes& zeros(std::size_t count);
    RecordBytes& bytes(std::string_view raw);
    // A short string (names), cut at 255 characters: length byte, flags byte, characters.
    RecordBytes& shortText(std::string_view text);

    [[nodiscard]] const unsigned char* data() const noexcept { return m_bytes.data(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_bytes.size(); }

private:
    std::vector<unsigned char> m_bytes;
};

void WriteRecord(CompoundFileWriter& out, std::uint16_t id, const unsigned char* body, std::size_t size);
void WriteRecord(CompoundFileWriter& out, std::uint16_t id, const RecordBytes& body);

} // namespace sq
