// Every C++ throw of the program passes through this hook: while stack recording is on, the
// throwing thread's stack is noted before the exception is raised as usual by the C++ runtime.
// The runtime's declarations are kept out of this file on purpose: the hook is the one
// definition of the function, and the runtime's own is found behind it.

#include "gui/tools/exceptionstack.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <typeinfo>

namespace {

using ThrowFunction = void (*)(void*, std::type_info*, void (*)(void*));

ThrowFunction runtimeThrow()
{
    static const ThrowFunction function = [] {
        void* symbol = dlsym(RTLD_NEXT, "__cxa_throw");
        ThrowFunction found = nullptr;
        std::memcpy(&found, &symbol, sizeof found);
        return found;
    }();
    return function;
}

} // namespace

namespace sq {

// Referenced by the recorder, so that linking the recorder always brings the hook along.
bool ThrowHookLinked()
{
    return true;
}

} // namespace sq

extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*))
{
    sq::NoteThrow(__builtin_return_address(0));
    const ThrowFunction raise = runtimeThrow();
    if (raise == nullptr)
        std::abort();
    raise(thrown, type, destroy);
    std::abort();
}
