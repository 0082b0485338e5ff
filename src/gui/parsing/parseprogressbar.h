#pragma once
// The parser's progress reports shown on a progress bar, with pending events processed so that
// the window keeps painting and its busy state keeps other commands out.

#include "core/parser/parsedriver.h"

class QProgressBar;

namespace sq {

class ParseProgressBar final : public ParseProgress
{
public:
    explicit ParseProgressBar(QProgressBar* bar);
    ~ParseProgressBar() override;
    ParseProgressBar(const ParseProgressBar&) = delete;
    ParseProgressBar& operator=(const ParseProgressBar&) = delete;

    void setPercent(int percent) override;
    void processEvents() override;

private:
    QProgressBar* m_bar;
};

} // namespace sq
