#pragma once
// Call stacks of failures: while recording is on, every C++ throw notes the call stack of the
// throwing thread, so that a failure caught far away (in the event dispatch, or in a worker
// thread's last handler) can still show where it arose.

#include <string>
#include <vector>

namespace sq {

struct ThrowStack
{
    std::vector<void*> frames; // return addresses, the throwing function first
};

// Starts recording; false when the throw hook is missing from the program.
bool StartStackRecording();
void StopStackRecording();
[[nodiscard]] bool StackRecordingOn();

// Defined beside the throw hook.
bool ThrowHookLinked();

// Notes the calling thread's stack for a throw under way, from the frame of the given return
// address (inside the throwing function) on. Called by the throw hook.
void NoteThrow(const void* thrower);

// The stack of the latest throw on the calling thread (empty when none was recorded).
[[nodiscard]] ThrowStack LastThrowStack();
// The calling thread's current stack, without this function's own frame.
[[nodiscard]] ThrowStack CurrentStack();

// One line per frame: "[address] function + offset (module)", names demangled; frames
// without a symbol name show their module and the offset in it.
[[nodiscard]] std::vector<std::string> FormatStackFrames(const ThrowStack& stack);

} // namespace sq
