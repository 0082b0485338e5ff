#pragma once
// Services that the core calls and the desktop program provides: the memory check before long
// work and the memory optimisation the parser asks for when its rows cannot grow. Without an
// installed provider both do nothing.

namespace sq {

class MemoryGuard
{
public:
    virtual ~MemoryGuard() = default;
    // Compares the free share of physical memory with the threshold (percent) and runs the
    // memory optimisation when it is lower.
    virtual void CheckMemory(int thresholdPercent) = 0;
    // Runs the memory optimisation in automatic mode over all memory.
    virtual void ShowMemoryOptimization() = 0;
};

void SetMemoryGuard(MemoryGuard* guard);
void CheckMemory(int thresholdPercent = 20);
void ShowMemoryOptimization();

} // namespace sq
