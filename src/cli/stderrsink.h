#pragma once
// Shows the program's messages on standard error: the message, its details line by line (file
// names as they are, a very long detail cut with "..."), then the origin label on a line of
// its own. Questions take their default answer.

#include "core/base/messages.h"

#include <string>
#include <utility>

namespace sq {

class StderrSink final : public MessageSink
{
public:
    int show(const ErrorMessage& message) override;
    // A line added to the details of every out-of-memory message (what the user can do instead).
    void setMemoryAdvice(std::string advice) { m_memoryAdvice = std::move(advice); }

    // The block show writes for a message.
    [[nodiscard]] static std::string Format(const ErrorMessage& message);

private:
    std::string m_memoryAdvice;
};

} // namespace sq
