#pragma once
// SplashWindow: the start-up splash, which is also the About window. A borderless window on top of
// the others with the program's title, version and credits; a click anywhere closes it.

#include "gui/common/childwindow.h"

class QLabel;
class QTimer;

namespace sq {

// 0 from the main window's creation until its first showing, -100 afterwards.
extern int StartupSplashFlag;

class SplashWindow final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashWindow)

public:
    explicit SplashWindow(QWidget* parent = nullptr);
    ~SplashWindow() override;

    // The one splash or About window, or nullptr.
    [[nodiscard]] static SplashWindow* instance();
    // Start-up: creates the splash if none exists, shows it with transparent credits.
    static SplashWindow* showSplash();
    // The About command: creates the window if none exists and shows it.
    static SplashWindow* showAbout();
    static void closeInstance();

    // Transparent credits mark the start-up splash.
    void setCreditsTransparent(bool transparent);
    [[nodiscard]] bool creditsTransparent() const noexcept { return m_creditsTransparent; }

    [[nodiscard]] QString titleLine() const;
    [[nodiscard]] QString versionBlock() const;

    // The hidden corner: Shift+Ctrl with the left button in the About window toggles the
    // main window's developer menu.
    void cornerPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    static constexpr int ClientWidth = 338;
    static constexpr int ClientHeight = 174;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createLayout();
    void scrollCredits();

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_credits = nullptr;
    QTimer* m_creditsTimer = nullptr;
    bool m_creditsTransparent = false;
};

} // namespace sq
