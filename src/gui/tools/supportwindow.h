#pragma once
// SupportWindow: the support and donation window. Its first page explains what support covers
// and composes a support e-mail in the user's default e-mail client; its second page asks for
// a donation and opens the payment page; a link opens the maker's home page. At most one
// exists; while it does, the main window's "Support && Donation" command is disabled.

#include "gui/common/childwindow.h"
#include "gui/tools/feedbackmail.h"

#include <array>

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace sq {

class GradientFill;

class SupportWindow final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SupportWindow)

public:
    explicit SupportWindow(QWidget* parent = nullptr);
    ~SupportWindow() override;

    // The e-mail of a page as the last showing built it.
    [[nodiscard]] const MailFields& mailFields(MailPage page) const;

    void FormShow();
    void dxButton1Click();
    void dxButton2Click();
    void JvXPButton1Click();
    void Label3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    QWidget* createSupportPage();
    QWidget* createDonationPage();
    void connectSignals();
    void fitFrame();
    void showMailClientNote();
    void setLinkHot(bool hot);
    void updateMailButton();
    // Writes the auto-submitting page of the donation form and opens it in the browser.
    void openPaymentPage(const std::string& formData);
    [[nodiscard]] MailPage activePage() const;

    QTabWidget* JvPageControl1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    GradientFill* LMDPanelFill1 = nullptr;
    GradientFill* LMDPanelFill3 = nullptr;
    GradientFill* LMDFill1 = nullptr;
    GradientFill* LMDFill2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QToolButton* JvXPButton1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* dxButton1 = nullptr;
    QPushButton* dxButton2 = nullptr;
    std::array<MailFields, 2> m_mail;
    bool m_registered = false;
};

// The support window, created on first use (the main window's "Support && Donation").
[[nodiscard]] ChildWindow* CreateSupportWindow();
// The open support window, or nullptr.
[[nodiscard]] SupportWindow* FeedbackF();

} // namespace sq
