#pragma once
// The application-wide input filter of the busy state: input, menu and activation events
// aimed at a busy window are swallowed, so the user cannot start a second command in it;
// button and key releases always pass, so that no control stays pressed.

#include <QObject>

class QEvent;
class QWidget;

namespace sq {

class ChildWindow;

class BusyInputFilter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusyInputFilter)

public:
    explicit BusyInputFilter(QObject* parent = nullptr);

    // Installs the one filter on the application (again installing it is harmless).
    static void install();

    // The window whose busy state decides about input for a widget: the nearest ChildWindow
    // among the widget and its parents (an MDI frame answers for its window); nullptr for
    // a widget inside a dialog of its own or outside any ChildWindow.
    [[nodiscard]] static ChildWindow* owningForm(QWidget* widget);
    // Whether an event for the object would be swallowed now.
    [[nodiscard]] static bool swallows(QObject* watched, const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace sq
