#include "gui/shell/errorwindows.h"

#include "gui/shell/messagewindow.h"

namespace sq {

// Shared list of message windows; an entry turns null once its window is destroyed.
QList<QPointer<MessageWindow>>& ErrorWindows()
{
    static QList<QPointer<MessageWindow>> windows;
    return windows;
}

} // namespace sq
