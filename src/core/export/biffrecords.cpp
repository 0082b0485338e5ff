/*
 * Builds BIFF8 record bodies in memory and writes each record to the workbook stream. The
 * RecordBytes setters append little-endian fields and return the builder so calls chain.
 * WriteRecord puts the 4-byte header (record number, body length) in front of the body and sends
 * both to the CompoundFileWriter.
 */
#include "core/export/biffrecords.h"

#include "core/export/compoundfile.h"
#include "core/export/littleendian.h"
#include "core/export/xlstext.h"

#include <cassert>

namespace sq {

RecordBytes& RecordBytes::u8(unsigned value)
{
    // Only the low 8 bits are kept; u16 likewise keeps the low 16.
    m_bytes.push_back(static_cast<unsigned char>(value & 0xFFu));
    return *this;
}

RecordBytes& RecordBytes::u16(unsigned value)
{
    unsigned char bytes[2];
    PutU16(bytes, static_cast<std::uint16_t>(value));
    m_bytes.insert(m_bytes.end(), bytes, bytes + 2);
    return *this;
}

RecordBytes& RecordBytes::u32(std::uint32_t value)
{
    unsigned char bytes[4];
    PutU32(bytes, value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + 4);
    return *this;
}

RecordBytes& RecordBytes::f64(double value)
{
    unsigned char bytes[8];
    PutF64(bytes, value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + 8);
    return *this;
}

RecordBytes& RecordBytes::zeros(std::size_t count)
{
    m_bytes.insert(m_bytes.end(), count, 0);
    return *this;
}

RecordBytes& RecordBytes::bytes(std::string_view raw)
{
    m_bytes.insert(m_bytes.end(), raw.begin(), raw.end());
    return *this;
}

RecordBytes& RecordBytes::shortText(std::string_view text)
{
    XlsText encoded;
    EncodeXlsText(text, 255, encoded);
    // The length byte is the encoded character count, not the byte count, followed by the flag
    // byte: 1 for wide characters, 0 otherwise.
    u8(static_cast<unsigned>(encoded.chars)).u8(encoded.wide ? 1 : 0);
    m_bytes.insert(m_bytes.end(), encoded.bytes.begin(), encoded.bytes.end());
    return *this;
}

void WriteRecord(CompoundFileWriter& out, std::uint16_t id, const unsigned char* body, std::size_t size)
{
    // The length field is 16 bits and a body may not exceed MaxBody bytes; longer content must
    // already be split into Continue records by the caller.
    assert(size <= biff::MaxBody);
    unsigned char header[4];
    PutU16(header, id);
    PutU16(header + 2, static_cast<std::uint16_t>(size));
    out.write(header, sizeof header);
    // An empty body writes the header alone, as the end record needs.
    if (size > 0)
        out.write(body, size);
}

void WriteRecord(CompoundFileWriter& out, std::uint16_t id, const RecordBytes& body)
{
    WriteRecord(out, id, body.data(), body.size());
}

} // namespace sq
