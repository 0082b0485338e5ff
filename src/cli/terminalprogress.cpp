#include "terminalprogress.h"

#include <algorithm>
#include <cstdio>

namespace sq {

namespace {
constexpr int BarWidth = 40;
}

void TerminalProgress::setPercent(int percent)
{
    percent = std::clamp(percent, 0, 100);
    const int filled = percent * BarWidth / 100;
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(BarWidth - filled), '.');
    std::fprintf(stderr, "\r%s [%s] %3d%%", m_label.c_str(), bar.c_str(), percent);
    std::fflush(stderr);
    m_drawn = true;
}

void TerminalProgress::finish()
{
    if (m_drawn)
        std::fputs("\n", stderr);
    m_drawn = false;
}

} // namespace sq
