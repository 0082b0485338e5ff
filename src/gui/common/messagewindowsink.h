#pragma once
// The desktop program's message sink: every message of the message service gets its own
// MessageWindow in a new slot of ErrorWindows.

#include "core/base/messages.h"

namespace sq {

class MessageWindowSink final : public MessageSink
{
public:
    MessageWindowSink() = default;
    int show(const ErrorMessage& message) override;
};

} // namespace sq
