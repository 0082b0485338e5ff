#include "gui/common/messagewindowsink.h"

#include "gui/common/busywindow.h"
#include "gui/common/errorwindows.h"
#include "gui/common/messagewindow.h"

namespace sq {

int MessageWindowSink::show(const ErrorMessage& message)
{
    auto* window = new MessageWindow();
    ErrorWindows().append(window);
    window->applyMessage(message);
    // The message stands above the floating busy window: that one steps aside meanwhile.
    BusyWindow* busy = BusyWindow::instance();
    if (busy)
        busy->hide();
    const int result = window->showModal();
    if (BusyWindow* still = BusyWindow::instance(); still && still == busy)
        still->show();
    return result;
}

} // namespace sq
