// The main window's ways to open a report: names given at start, files dropped on the window,
// "Open report..." and the recent list; and what it keeps of itself between runs (geometry,
// bars, print settings).

#include "core/parser/parseoptions.h"
#include "gui/common/remembered.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/windowlist.h"
#include "gui/parsing/parsewindow.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace sq {
namespace {

// The local files among dropped URLs.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}

// The menu text of a recent report: its number as accelerator, then the file name; "&" in the
// name is shown as it is.
QString recentItemText(int number, const QString& path)
{
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString key = number < 10 ? QStringLiteral("&") + QString::number(number) : QString::number(number);
    return key + QLatin1Char(' ') + name;
}

} // namespace

void MainWindow::openReports(const QStringList& files)
{
    for (const QString& file : files) {
        // A file manager may hand over file:// addresses instead of paths.
        const QUrl address(file);
        const QString path = address.isLocalFile() ? address.toLocalFile() : file;
        m_pendingReports.append(QFileInfo(path).absoluteFilePath());
    }
    // A parse lets events through: a report dropped meanwhile waits for the one being read.
    if (m_openingReports)
        return;
    if (const ParseWindow* window = ParseWindow::instance(); window != nullptr && window->isParsing()) {
        constexpr int RetryMilliseconds = 250;
        QTimer::singleShot(RetryMilliseconds, this, [this] { openReports({}); });
        return;
    }
    m_openingReports = true;
    while (!m_pendingReports.isEmpty())
        openNextReport();
    m_openingReports = false;
}

void MainWindow::openNextReport()
{
    const QString file = m_pendingReports.takeFirst();
    const bool wasOpen = ParseWindow::instance() != nullptr;
    openParseWindow();
    ParseWindow* window = ParseWindow::instance();
    if (window == nullptr)
        return;
    window->fileBox()->setText(file);
    // Multi-CSV mode writes files beside the report and opens no table: the user starts it.
    if (window->options().csvMode != CsvMode::None)
        return;
    // A parse window opened only for this report goes again once the table is there; one that
    // failed stays with the report named, so the user sees what was asked.
    if (window->parseNamedFile() && !wasOpen && window->mdiFrame() != nullptr)
        window->mdiFrame()->close();
}

void MainWindow::openReportDialog()
{
    openParseWindow();
    if (ParseWindow* window = ParseWindow::instance())
        window->browseForFile();
}

void MainWindow::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList reports = recentReports();
    int number = 0;
    for (const QString& report : reports) {
        QAction* item = m_recentMenu->addAction(recentItemText(++number, report));
        item->setToolTip(report);
        item->setStatusTip(report);
        // A report moved or deleted since stays in the list, greyed, until newer ones push it out.
        item->setEnabled(QFileInfo(report).isFile());
        connect(item, &QAction::triggered, this, [this, report] { openReports({report}); });
    }
    if (reports.isEmpty())
        m_recentMenu->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    openReports(files);
}

void MainWindow::restoreLayout()
{
    const QByteArray geometry = rememberedBytes("MainWindow/geometry");
    if (!geometry.isEmpty())
        (void)restoreGeometry(geometry);
    m_mainBar->setVisible(rememberedFlag("MainWindow/mainBar", true));
    m_toolsBar->setVisible(rememberedFlag("MainWindow/toolsBar", true));
    m_windowList->setTabBarWished(rememberedFlag("MainWindow/windowsBar", true));
    m_portraitFlag = rememberedNumber("Print/portrait", m_portraitFlag, 0, 1);
    constexpr int MaxMargin = 100; // millimetres
    m_pageMargins = QMarginsF(
        rememberedNumber("Print/marginLeft", static_cast<int>(m_pageMargins.left()), 0, MaxMargin),
        rememberedNumber("Print/marginTop", static_cast<int>(m_pageMargins.top()), 0, MaxMargin),
        rememberedNumber("Print/marginRight", static_cast<int>(m_pageMargins.right()), 0, MaxMargin),
        rememberedNumber("Print/marginBottom", static_cast<int>(m_pageMargins.bottom()), 0, MaxMargin));
}

void MainWindow::rememberLayout()
{
    rememberBytes("MainWindow/geometry", saveGeometry());
    rememberFlag("MainWindow/mainBar", !m_mainBar->isHidden());
    rememberFlag("MainWindow/toolsBar", !m_toolsBar->isHidden());
    rememberFlag("MainWindow/windowsBar", m_windowList->tabBarWished());
    rememberPrintSettings();
}

void MainWindow::rememberPrintSettings()
{
    rememberNumber("Print/portrait", m_portraitFlag);
    rememberNumber("Print/marginLeft", qRound(m_pageMargins.left()));
    rememberNumber("Print/marginTop", qRound(m_pageMargins.top()));
    rememberNumber("Print/marginRight", qRound(m_pageMargins.right()));
    rememberNumber("Print/marginBottom", qRound(m_pageMargins.bottom()));
}

} // namespace sq
