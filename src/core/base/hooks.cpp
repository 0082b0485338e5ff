/*
 * Holds one installed MemoryGuard and forwards the memory calls to it, doing nothing while none is
 * installed.
 */
#include "core/base/hooks.h"

namespace sq {
namespace {
MemoryGuard* g_guard = nullptr;
}

void SetMemoryGuard(MemoryGuard* guard)
{
    g_guard = guard;
}

void CheckMemory(int thresholdPercent)
{
    if (g_guard != nullptr)
        g_guard->CheckMemory(thresholdPercent);
}

void ShowMemoryOptimization()
{
    if (g_guard != nullptr)
        g_guard->ShowMemoryOptimization();
}

} // namespace sq
