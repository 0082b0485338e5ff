#include "gui/tools/exceptionstack.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>

namespace sq {
namespace {

constexpr int MaxFrames = 64;

std::atomic<bool> g_recording{false};

struct RecordedStack
{
    std::array<void*, MaxFrames> frames{};
    int count = 0;
};
thread_local RecordedStack t_lastThrow;

} // namespace

// Drops the recorder's own frames: this function and the throw hook.
[[gnu::noinline]] void NoteThrow()
{
    if (!g_recording.load(std::memory_order_relaxed))
        return;
    std::array<void*, MaxFrames + 2> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const int skipped = std::min(count, 2);
    t_lastThrow.count = count - skipped;
    std::copy(frames.begin() + skipped, frames.begin() + count, t_lastThrow.frames.begin());
}

namespace {

std::string demangled(const char* name)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

std::string hex(std::uintptr_t value)
{
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "0x%lx", static_cast<unsigned long>(value));
    return text.data();
}

std::string moduleName(const char* path)
{
    if (path == nullptr || *path == '\0')
        return "??";
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

} // namespace

void StartStackRecording()
{
    // The first backtrace loads the unwinder; doing it now keeps later throws from allocating.
    std::array<void*, 4> warmUp{};
    (void)backtrace(warmUp.data(), static_cast<int>(warmUp.size()));
    g_recording = true;
}

void StopStackRecording()
{
    g_recording = false;
}

bool StackRecordingOn()
{
    return g_recording;
}

ThrowStack LastThrowStack()
{
    return ThrowStack{{t_lastThrow.frames.begin(), t_lastThrow.frames.begin() + t_lastThrow.count}};
}

ThrowStack CurrentStack()
{
    std::array<void*, MaxFrames + 1> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    return ThrowStack{{frames.begin() + std::min(count, 1), frames.begin() + count}};
}

std::vector<std::string> FormatStackFrames(const ThrowStack& stack)
{
    std::vector<std::string> lines;
    for (void* frame : stack.frames) {
        const auto address = reinterpret_cast<std::uintptr_t>(frame);
        std::string line = "[" + hex(address) + "] ";
        Dl_info info{};
        if (dladdr(frame, &info) != 0 && info.dli_sname != nullptr) {
            const auto offset = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
            line += demangled(info.dli_sname) + " + " + hex(offset) + " (" + moduleName(info.dli_fname) + ")";
        } else if (info.dli_fname != nullptr) {
            const auto offset = address - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            line += "?? (" + moduleName(info.dli_fname) + " + " + hex(offset) + ")";
        } else {
            line += "??";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace sq
