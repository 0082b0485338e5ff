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

    void onShown();
    void onCreateMailClicked();
    void onCancelClicked();
    void onDonateClicked();
    void onHomePageClicked();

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

    QTabWidget* m_pages = nullptr;
    QWidget* m_supportPage = nullptr;
    QWidget* m_donationPage = nullptr;
    GradientFill* m_supportPanel = nullptr;
    GradientFill* m_donationPanel = nullptr;
    GradientFill* m_supportSideBar = nullptr;
    GradientFill* m_donationSideBar = nullptr;
    QLabel* m_supportText = nullptr;
    QLabel* m_homePageCaption = nullptr;
    QLabel* m_homePageLink = nullptr;
    QLabel* m_donationText = nullptr;
    QLabel* m_thanksLabel = nullptr;
    QToolButton* m_donateButton = nullptr;
    QLabel* m_mailClientLabel = nullptr;
    QPushButton* m_createMailButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    std::array<MailFields, 2> m_mail;
    bool m_registered = false;
};

// The support window, created on first use (the main window's "Support && Donation").
[[nodiscard]] ChildWindow* CreateSupportWindow();
// The open support window, or nullptr.
[[nodiscard]] SupportWindow* CurrentSupportWindow();

} // namespace sq
