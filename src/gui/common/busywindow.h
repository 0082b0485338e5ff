#pragma once
// BusyWindow: the small floating window that tells the user the main window is busy. At most
// one exists; closing it destroys it.

#include <QWidget>

namespace sq {

class BusyWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusyWindow)

public:
    explicit BusyWindow(QWidget* parent = nullptr);
    ~BusyWindow() override;

    // The one floating busy window, or nullptr.
    [[nodiscard]] static BusyWindow* instance();
    // Creates and shows it unless it exists.
    static BusyWindow* open();
    // Closes it if it exists.
    static void closeInstance();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sq
