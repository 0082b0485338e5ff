#include "gui/shell/errorwindows.h"

#include "gui/shell/errormessage.h"

namespace sq {

QList<QPointer<TErrorMessage>>& ErrorWindows()
{
    static QList<QPointer<TErrorMessage>> windows;
    return windows;
}

} // namespace sq
