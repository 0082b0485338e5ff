#pragma once
// A progress bar on standard error for a parse run from a terminal.

#include "core/parser/blastalgorithms.h"

#include <string>

namespace sq {

class TerminalProgress final : public ParseProgress
{
public:
    explicit TerminalProgress(std::string label) : m_label(std::move(label)) {}
    void setPercent(int percent) override;
    void processEvents() override {}
    // Ends the bar's line.
    void finish();

private:
    std::string m_label;
    bool m_drawn = false;
};

} // namespace sq
