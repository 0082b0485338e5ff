#pragma once
// GuardedApplication: the program's QApplication. A failure escaping any event handler is
// caught at the event dispatch and shown in the unhandled-exception dialog (when installed)
// instead of ending the program.

#include <QApplication>

namespace sq {

class GuardedApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardedApplication)

public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace sq
