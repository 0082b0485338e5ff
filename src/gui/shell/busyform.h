#pragma once
// TBusyForm: the small floating window that tells the user the main window is busy. At most
// one exists; closing it destroys it.

#include <QWidget>

namespace sq {

class TBusyForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBusyForm)

public:
    explicit TBusyForm(QWidget* parent = nullptr);
    ~TBusyForm() override;

    // The one floating busy window, or nullptr.
    [[nodiscard]] static TBusyForm* instance();
    // Creates and shows it unless it exists.
    static TBusyForm* open();
    // Closes it if it exists.
    static void closeInstance();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sq
