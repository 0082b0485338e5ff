/*
 * Keeps the program-wide list of message windows in a static built on first use.
 */
#include "gui/common/errorwindows.h"

#include "gui/common/messagewindow.h"

namespace sq {

QList<QPointer<MessageWindow>>& ErrorWindows()
{
    static QList<QPointer<MessageWindow>> windows;
    return windows;
}

} // namespace sq
