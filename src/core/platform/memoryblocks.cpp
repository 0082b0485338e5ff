#include "core/platform/memoryblocks.h"

#include <cstring>
#include <sys/mman.h>

namespace sq {
namespace {

class MappedMemoryBlocks final : public MemoryBlocks
{
public:
    [[nodiscard]] void* commit(std::size_t bytes) override
    {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return nullptr;
        // Writing every byte makes the system back each page with physical memory now.
        std::memset(block, 0, bytes);
        return block;
    }

    void release(void* block, std::size_t bytes) noexcept override
    {
        if (block != nullptr)
            munmap(block, bytes);
    }
};

} // namespace

MemoryBlocks& systemMemoryBlocks()
{
    static MappedMemoryBlocks blocks;
    return blocks;
}

} // namespace sq
