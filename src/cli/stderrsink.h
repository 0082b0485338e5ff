#pragma once
// Shows the program's messages on standard error: the message, its details line by line (file
// names as they are, a very long detail cut with "..."), then the origin label on a line of
// its own. Questions take their default answer.

#include "core/base/messages.h"

#include <string>

namespace sq {

class StderrSink final : public MessageSink
{
public:
    int show(const ErrorMessage& message) override;

    // The block show writes for a message.
    [[nodiscard]] static std::string Format(const ErrorMessage& message);
};

} // namespace sq
