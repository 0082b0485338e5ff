/*
 * Passes the parser's progress to a progress bar, clamped to 0..100 (130 shows as 100), and runs
 * pending events when asked.
 */
#include "gui/parsing/parseprogressbar.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace sq {

ParseProgressBar::ParseProgressBar(QProgressBar* bar) : m_bar(bar)
{
}

ParseProgressBar::~ParseProgressBar() = default;

void ParseProgressBar::setPercent(int percent)
{
    m_bar->setValue(std::clamp(percent, 0, 100));
}

void ParseProgressBar::processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace sq
