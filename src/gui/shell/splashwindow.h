#pragma once
// TForm0: the start-up splash, which is also the About window. A borderless window on top of
// the others with the program's title, version and credits; a click anywhere closes it.

#include "gui/shell/formx.h"

class QLabel;
class QTimer;

namespace sq {

// 0 from the main window's creation until its first showing, -100 afterwards.
extern int StartupSplashFlag;

class TForm0 final : public TFormX
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm0)

public:
    explicit TForm0(QWidget* parent = nullptr);
    ~TForm0() override;

    // The one splash or About window, or nullptr.
    [[nodiscard]] static TForm0* instance();
    // Start-up: creates the splash if none exists, shows it with transparent credits.
    static TForm0* showSplash();
    // The About command: creates the window if none exists and shows it.
    static TForm0* showAbout();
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
