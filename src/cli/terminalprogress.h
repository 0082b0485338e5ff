#pragma once
// A progress bar on standard error for a parse run from a terminal. It fits the terminal's
// width (a long report name is shortened) and its line is ended before anything else is
// written to the terminal.

#include "core/parser/parsedriver.h"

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

    // Ends the line of a bar drawn last, if any; safe in a signal handler.
    static void EndLine() noexcept;
    // The line of one bar for a terminal of the given width, without the leading CR.
    [[nodiscard]] static std::string BarLine(const std::string& label, int percent, int columns);

private:
    std::string m_label;
    int m_shown = -1;
};

} // namespace sq
