#pragma once
// Committing and releasing blocks of private memory. A committed block is backed by physical
// pages: every byte of it has been written. Tests install a fake that only counts.

#include <cstddef>

namespace sq {

class MemoryBlocks
{
public:
    virtual ~MemoryBlocks() = default;
    // A block of the given size, readable and writable, every byte set to zero; nullptr when
    // the system cannot give it.
    [[nodiscard]] virtual void* commit(std::size_t bytes) = 0;
    virtual void release(void* block, std::size_t bytes) noexcept = 0;
};

// Anonymous private mappings of the operating system.
[[nodiscard]] MemoryBlocks& systemMemoryBlocks();

} // namespace sq
