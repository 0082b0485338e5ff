/*
 * Shows one row report in a read-only, unwrapped text box with a rich-text context menu. The
 * constructor fills the box once through WriteRowReport, while the window is frozen. SetActiveView
 * makes the box the active view widget or clears it. clearSlot frees the window's entry in
 * ReportWindows().
 */
#include "gui/output/reportwindow.h"

#include "gui/output/reportdocument.h"
#include "gui/shell/mainservices.h"
#include "gui/viewer/richtextmenu.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QVBoxLayout>

namespace sq {

TReports::TReports(int slot, const RowReportRequest& request, QWidget* parent)
    : ViewWindow(slot, parent), m_identity(request.resultsCaption + QLatin1Char(' ') + request.rowKey)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);
    createActions();
    createLayout();
    connectSignals();
    FreezeForm(this);
    WriteRowReport(m_box, request);
    UnfreezeForm(this);
    setToolTip(QString());
    setWindowIcon(SharedImage(request.tabImage));
}

TReports::~TReports() = default;

void TReports::createActions()
{
}

void TReports::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box = new QTextEdit(this);
    m_box->setReadOnly(true);
    m_box->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_box->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(m_box);
    m_menu = new RichTextMenu(m_box, this);
}

void TReports::connectSignals()
{
    // Opening the menu while no view widget is active makes this box the active one first.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        if (ActiveViewWidget() == nullptr)
            SetActiveView(true);
    });
}

void TReports::setTitle(const QString& title, int number)
{
    m_number = number;
    // Numbers above 1 are added after two spaces: "Hits" with number 3 becomes "Hits  #3", and
    // with number 1 it stays "Hits".
    setWindowTitle(number > 1 ? title + QStringLiteral("  #") + QString::number(number) : title);
}

void TReports::SetActiveView(bool on)
{
    SetActiveViewWidget(on ? m_box : nullptr);
    // When takeClosing() reports true and the find dialog targets this box, the dialog loses its
    // target and closes.
    if (takeClosing()) {
        if (RichFindTarget() == m_box) {
            SetRichFindTarget(nullptr);
            CloseTextFindDialog();
        }
    }
    UpdateOutputCommands();
}

void TReports::clearSlot(int slot)
{
    ClearWindowSlot(ReportWindows(), slot);
}

} // namespace sq
