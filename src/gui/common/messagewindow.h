#pragma once
// MessageWindow: the message window. It shows one finished message of the message service
// (an error, a question or a piece of information) modally, above every other window, plays
// its sound and returns the button the user pressed: 1 the first button, 2 "Cancel", or the
// message's default result when the window is closed otherwise.

#include "core/base/messages.h"
#include "gui/common/childwindow.h"

class QEventLoop;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace sq {

class MessageWindow final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageWindow)

public:
    explicit MessageWindow(QWidget* parent = nullptr);
    ~MessageWindow() override;

    // Fills the window from a finished message (text, buttons, default result, pictures,
    // details) and collapses it.
    void applyMessage(const ErrorMessage& message);
    // Shows the window modally and returns 1, 2 or the default result.
    int showModal();

    // Toggles the details area: collapsed 162 pixels high, expanded 324.
    void onDetailsClicked();
    [[nodiscard]] bool detailsExpanded() const noexcept { return m_detailsTag == 1; }
    // The window's outer height as designed (frame included).
    [[nodiscard]] int outerHeight() const noexcept { return m_outerHeight; }

    [[nodiscard]] QPushButton* firstButton() const noexcept { return m_firstButton; }
    [[nodiscard]] QPushButton* cancelButton() const noexcept { return m_cancelButton; }
    [[nodiscard]] QToolButton* detailsButton() const noexcept { return m_detailsButton; }
    [[nodiscard]] QLabel* messageLabel() const noexcept { return m_messageLabel; }
    [[nodiscard]] QPlainTextEdit* detailsMemo() const noexcept { return m_detailsMemo; }
    [[nodiscard]] int defaultResult() const noexcept { return m_defaultResult; }

    static constexpr int CollapsedHeight = 162;
    static constexpr int ExpandedHeight = 324;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createLayout();
    void setOuterHeight(int height);
    void finish(int result);
    void playSound(bool error);

    QFrame* m_messagePanel = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_messageLabel = nullptr;
    QPushButton* m_firstButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QToolButton* m_detailsButton = nullptr;
    QPlainTextEdit* m_detailsMemo = nullptr;
    QEventLoop* m_loop = nullptr;
    int m_defaultResult = 1;
    int m_result = 0;
    int m_detailsTag = 1;
    int m_outerHeight = ExpandedHeight;
    bool m_error = true;
};

} // namespace sq
