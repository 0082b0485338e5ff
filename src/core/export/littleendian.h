#pragma once
// Stores numbers in little-endian byte order, as the workbook and compound file formats want.

#include <bit>
#include <cstdint>

namespace sq {

inline void PutU16(unsigned char* out, std::uint16_t value) noexcept
{
    out[0] = static_cast<unsigned char>(value & 0xFFu);
    out[1] = static_cast<unsigned char>(value >> 8);
}

inline void PutU32(unsigned char* out, std::uint32_t value) noexcept
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFFu);
}

inline void PutU64(unsigned char* out, std::uint64_t value) noexcept
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFFu);
}

inline void PutF64(unsigned char* out, double value) noexcept
{
    PutU64(out, std::bit_cast<std::uint64_t>(value));
}

} // namespace sq
