#pragma once
// ExceptionDialog: the modal dialog for a failure that no operation handled. It shows the
// failure's message, builds a detailed report (program, system, processor, active controls,
// call stack), stores it once as a file in the error folder and offers to send it, attached
// to an e-mail, to the maintainer. It opens collapsed; "Details" shows the report.

#include "gui/common/childwindow.h"
#include "gui/tools/exceptionreport.h"

#include <QPointer>

#include <string>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QSoundEffect;
class QTimer;

namespace sq {

class ExceptionDialog final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExceptionDialog)

public:
    explicit ExceptionDialog(const ExceptionFacts& facts, QWidget* parent = nullptr);
    ~ExceptionDialog() override;

    // Shows the dialog modally, returns when it closes; the dialog then destroys itself.
    void showModal();

    [[nodiscard]] QString reportText() const;
    [[nodiscard]] QString messageText() const;
    // The submission text of the stored report ("-" until it is stored).
    [[nodiscard]] const std::string& submission() const noexcept { return m_submission; }
    [[nodiscard]] bool detailsShown() const noexcept { return m_detailsShown; }
    [[nodiscard]] bool reportBuilt() const noexcept { return m_reportBuilt; }

    void createReport();
    void onDetailsClicked();
    void onSendClicked();

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createLayout();
    void createDetails();
    void connectSignals();
    void layoutControls();
    // Copies the whole report to the clipboard and beeps; true when the key was Ctrl+C.
    bool copyOnCtrlC(const QKeyEvent* event);
    [[nodiscard]] std::vector<std::string> activeControlLines() const;

    QPlainTextEdit* m_messageText = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_sendButton = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QFrame* m_separator = nullptr;
    QPlainTextEdit* m_reportText = nullptr;
    QTimer* m_alarmDelay = nullptr;
    QSoundEffect* m_alarmSound = nullptr;

    ExceptionFacts m_facts;
    std::string m_header;
    bool m_mainThread = true;
    QPointer<QWidget> m_activeControl;
    bool m_detailsShown = true;
    int m_collapsedHeight = 0;
    int m_expandedHeight = 0;
    bool m_reportBuilt = false;
    bool m_reportPosted = false;
    std::string m_submission = "-";
};

} // namespace sq
