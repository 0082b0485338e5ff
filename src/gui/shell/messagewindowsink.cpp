#include "gui/shell/messagewindowsink.h"

#include "gui/shell/busyform.h"
#include "gui/shell/errormessage.h"
#include "gui/shell/errorwindows.h"

namespace sq {

int MessageWindowSink::show(const ErrorMessage& message)
{
    auto* window = new TErrorMessage();
    ErrorWindows().append(window);
    window->applyMessage(message);
    // The message stands above the floating busy window: that one steps aside meanwhile.
    TBusyForm* busy = TBusyForm::instance();
    if (busy)
        busy->hide();
    const int result = window->showModal();
    if (TBusyForm* still = TBusyForm::instance(); still && still == busy)
        still->show();
    return result;
}

} // namespace sq
