#pragma once
// Records the messages shown during a test and answers them with a chosen button.

#include "core/base/messages.h"

#include <vector>

namespace sq::testing {

class MessageRecorder final : public MessageSink
{
public:
    explicit MessageRecorder(int button = 1) : answer(button) { SetMessageSink(this); }
    ~MessageRecorder() override { SetMessageSink(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int show(const ErrorMessage& message) override
    {
        messages.push_back(message);
        return answer;
    }

    std::vector<ErrorMessage> messages;
    int answer; // 1 first button, 2 Cancel, anything else: closed without a button
};

} // namespace sq::testing
