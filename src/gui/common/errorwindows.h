#pragma once
// ErrorWindows: the message windows of the program, one slot per message shown. A closing
// window clears its slot; slots are never reused. Emptied when the main window closes.

#include <QList>
#include <QPointer>

namespace sq {

class MessageWindow;

[[nodiscard]] QList<QPointer<MessageWindow>>& ErrorWindows();

} // namespace sq
