/*
 * Builds a row report window: a read-only, unwrapped text box filling the window with a
 * RichTextMenu. The constructor writes the report once between FreezeWindow and UnfreezeWindow,
 * and SetActiveView ties the box to ActiveView. setTitle stores the number that OpenRowReport
 * later reads back through number() when it numbers further windows.
 */
#include "gui/results/rowreportwindow.h"

#include "gui/common/mainservices.h"
#include "gui/results/reportdocument.h"
#include "gui/results/richtextmenu.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QVBoxLayout>

namespace sq {

RowReportWindow::RowReportWindow(int slot, const RowReportRequest& request, QWidget* parent)
    : ViewWindow(slot, parent), m_identity(request.resultsCaption + QLatin1Char(' ') + request.rowKey)
{
    // Deletion on close nulls this window's QPointer in ReportWindows, so later scans skip it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);
    createActions();
    createLayout();
    connectSignals();
    FreezeWindow(this);
    // The box and menu must exist before this, which is why createLayout runs first.
    WriteRowReport(m_box, request);
    UnfreezeWindow(this);
    setToolTip(QString());
    setWindowIcon(SharedImage(request.tabImage));
}

RowReportWindow::~RowReportWindow() = default;

void RowReportWindow::createActions()
{
}

void RowReportWindow::createLayout()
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

void RowReportWindow::connectSignals()
{
    // Opening the context menu while no view is active publishes this box first.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        if (ActiveViewWidget() == nullptr)
            SetActiveView(true);
    });
}

void RowReportWindow::setTitle(const QString& title, int number)
{
    m_number = number;
    setWindowTitle(number > 1 ? title + QStringLiteral("  #") + QString::number(number) : title);
}

void RowReportWindow::SetActiveView(bool on)
{
    SetActiveViewWidget(on ? m_box : nullptr);
    // Called on every path so the flag is always consumed; it is true only during closeEvent,
    // where a find dialog aimed at this box is closed.
    if (takeClosing()) {
        if (RichFindTarget() == m_box) {
            SetRichFindTarget(nullptr);
            CloseTextFindDialog();
        }
    }
    UpdateOutputCommands();
}

// Nulls this window's entry in the report list; other windows keep their slots.
void RowReportWindow::clearSlot(int slot)
{
    ClearWindowSlot(ReportWindows(), slot);
}

} // namespace sq
