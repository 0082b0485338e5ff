#include "gui/tools/exceptionstack.h"

#include "core/platform/process.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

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

void NoteThrow(const void* thrower)
{
    if (!g_recording.load(std::memory_order_relaxed))
        return;
    std::array<void*, MaxFrames + 4> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // The stack starts at the throwing function: the recorder's own frames (and any a tool
    // such as a sanitizer puts between) are dropped.
    int first = 0;
    while (first < count && frames[static_cast<std::size_t>(first)] != thrower)
        ++first;
    if (first == count)
        first = 0;
    t_lastThrow.count = std::min(count - first, MaxFrames);
    std::copy_n(frames.begin() + first, t_lastThrow.count, t_lastThrow.frames.begin());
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

// What is known of one return address.
struct FrameInfo
{
    std::uintptr_t address = 0;
    std::string modulePath;
    std::uintptr_t offset = 0; // from the module's load address
    std::uintptr_t lookup = 0; // the address the module's debug information uses
    std::string function;
    std::uintptr_t symbolOffset = 0;
    std::string where; // source file and line, when known
};

// The file of a module: the running program names itself by a relative path or not at all.
std::string moduleFile(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    static const std::string program = [] {
        std::error_code ignored;
        return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    }();
    return program;
}

// Whether a module is loaded at an address of its choosing (shared object or PIE), so that
// its debug information counts from 0.
bool loadsAnywhere(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 18> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return true;
    return header[16] == 3; // ET_DYN
}

FrameInfo describeFrame(void* frame)
{
    FrameInfo info;
    info.address = reinterpret_cast<std::uintptr_t>(frame);
    Dl_info symbol{};
    if (dladdr(frame, &symbol) == 0)
        return info;
    if (symbol.dli_fname != nullptr)
        info.modulePath = symbol.dli_fname;
    const auto base = reinterpret_cast<std::uintptr_t>(symbol.dli_fbase);
    info.offset = info.address - base;
    // A return address points after the call; the call itself is one byte earlier.
    info.lookup = (loadsAnywhere(moduleFile(info.modulePath)) ? info.offset : info.address) - 1;
    if (symbol.dli_sname != nullptr) {
        info.function = demangled(symbol.dli_sname);
        info.symbolOffset = info.address - reinterpret_cast<std::uintptr_t>(symbol.dli_saddr);
    }
    return info;
}

// Frames the dynamic symbols do not name (the program's own functions) are looked up in the
// modules' debug information with addr2line, when it is installed.
void nameFramesFromDebugInfo(std::vector<FrameInfo>& frames)
{
    static const std::string tool = FindProgramInPath("addr2line");
    if (tool.empty())
        return;
    std::map<std::string, std::vector<FrameInfo*>> byModule;
    for (FrameInfo& frame : frames)
        if (frame.function.empty() && !frame.modulePath.empty())
            byModule[moduleFile(frame.modulePath)].push_back(&frame);
    for (auto& [module, members] : byModule) {
        std::vector<std::string> args{"-f", "-C", "-e", module};
        for (const FrameInfo* frame : members)
            args.push_back(hex(frame->lookup));
        const ProcessOutput answer = RunProgram(tool, args);
        std::istringstream lines(answer.output);
        for (FrameInfo* frame : members) {
            std::string function;
            std::string where;
            if (!std::getline(lines, function) || !std::getline(lines, where))
                break;
            if (function != "??") {
                frame->function = function;
                frame->symbolOffset = 0;
            }
            if (where.rfind("??", 0) != 0)
                frame->where = where;
        }
    }
}

} // namespace

bool StartStackRecording()
{
    // The first backtrace loads the unwinder; doing it now keeps later throws from allocating.
    std::array<void*, 4> warmUp{};
    (void)backtrace(warmUp.data(), static_cast<int>(warmUp.size()));
    g_recording = true;
    return ThrowHookLinked();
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
    ThrowStack stack;
    stack.frames.assign(t_lastThrow.frames.begin(), t_lastThrow.frames.begin() + t_lastThrow.count);
    return stack;
}

ThrowStack CurrentStack()
{
    std::array<void*, MaxFrames + 1> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    ThrowStack stack;
    stack.frames.assign(frames.begin() + std::min(count, 1), frames.begin() + count);
    return stack;
}

std::vector<std::string> FormatStackFrames(const ThrowStack& stack)
{
    std::vector<FrameInfo> frames;
    for (void* frame : stack.frames)
        frames.push_back(describeFrame(frame));
    nameFramesFromDebugInfo(frames);
    std::vector<std::string> lines;
    for (const FrameInfo& frame : frames) {
        std::string line = "[" + hex(frame.address) + "] ";
        if (!frame.function.empty())
            line += frame.function + (frame.symbolOffset != 0 ? " + " + hex(frame.symbolOffset) : "") + " (" +
                    moduleName(frame.modulePath.c_str()) + ")";
        else if (!frame.modulePath.empty())
            line += "?? (" + moduleName(frame.modulePath.c_str()) + " + " + hex(frame.offset) + ")";
        else
            line += "??";
        if (!frame.where.empty())
            line += " " + frame.where;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace sq
