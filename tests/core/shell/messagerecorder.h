#pragma once
// Records the messages shown during a test and answers them with a chosen button.

#include "core/shell/messages.h"

#include <vector>

namespace sq::test {

class MessageRecorder final : public MessageSink
{
public:
    MessageRecorder() { SetMessageSink(this); }
    ~MessageRecorder() override { SetMessageSink(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int show(const ErrorMessage& message) override
    {
        messages.push_back(message);
        return answer;
    }

    std::vector<ErrorMessage> messages;
    int answer = 1; // 1 first button, 2 Cancel, anything else: closed without a button
};

} // namespace sq::test
