#pragma once
// Shows the program's messages on standard error, each as one block: kind and code, message,
// origin and details. Questions take their default answer.

#include "core/shell/messages.h"

namespace sq {

class StderrSink final : public MessageSink
{
public:
    int show(const ErrorMessage& message) override;
};

} // namespace sq
