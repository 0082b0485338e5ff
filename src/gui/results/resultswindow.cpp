/*
 * Builds and drives one results window. The constructor lays out a tab widget with Summary, Parsed
 * Blast, Statistics and Graphic pages, and all of them stay hidden until showPage, WriteSummary or
 * updateGraphicTab reveals them. Each tab change goes through onPageShown, which picks that page's
 * view as m_currentView and publishes it with SetActiveView; the Graphic page is redrawn from the
 * Parsed Blast table and its current row every time it is shown. The grid pages, the graphic view
 * and the summary menu report back through signals wired in connectSignals. Closing switches off
 * both grids' filters and releases the shared parse record.
 */
#include "gui/results/resultswindow.h"

#include "core/grid/gridtable.h"
#include "core/parser/records.h"
#include "gui/common/mainservices.h"
#include "gui/graphic/graphicpage.h"
#include "gui/graphic/graphicview.h"
#include "gui/results/cellinteraction.h"
#include "gui/results/gridfinddialog.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultswindows.h"
#include "gui/results/richtextmenu.h"
#include "gui/results/summarytext.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace sq {

ResultsWindow::ResultsWindow(int slot, const QString& reportFile, QWidget* parent)
    : ViewWindow(slot, parent), m_created(QDateTime::currentDateTime())
{
    // On close the window is destroyed, and the QPointer in ResultsWindows for its slot becomes
    // null.
    setAttribute(Qt::WA_DeleteOnClose);
    // m_created is set in the initialiser list, so the title and the Summary caption use the same
    // moment.
    setWindowTitle(titleFor(reportFile, m_created));
    setWindowIcon(SharedImage(WindowImage));
    resize(760, 520);
    // createLayout must run before connectSignals, which connects to the pages and grids that
    // createLayout creates.
    createActions();
    createLayout();
    connectSignals();
    UpdateWindowEntry(this, windowTitle(), 1, windowIcon());
}

ResultsWindow::~ResultsWindow() = default;

QString ResultsWindow::captionFor(const QDateTime& when, const QLocale& locale)
{
    QString caption = QStringLiteral("Parsing generated on ") +
                      locale.toString(when, QStringLiteral("hh':'mm':'ss  (d MMMM yyyy)"));
    caption.replace(QLatin1Char('&'), QLatin1Char('-'));
    return caption;
}

QString ResultsWindow::titleFor(const QString& reportFile, const QDateTime& when)
{
    const QString time = when.toString(QStringLiteral("hh':'mm':'ss"));
    const QString name = QFileInfo(reportFile).fileName();
    // A path with no file name, such as an empty string or one ending in a separator, gives the
    // time alone, e.g. "10:50:00".
    return name.isEmpty() ? time : name + QStringLiteral(" - ") + time;
}

QString ResultsWindow::summaryCaption() const
{
    // A default QLocale is the application's default locale, so the month name follows it.
    return captionFor(m_created, QLocale());
}

void ResultsWindow::createActions()
{
}

void ResultsWindow::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(this);
    m_pages->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_summaryPage = new QWidget(m_pages);
    auto* summaryLayout = new QVBoxLayout(m_summaryPage);
    summaryLayout->setContentsMargins(8, 8, 8, 8);
    m_summary = new QTextEdit(m_summaryPage);
    m_summary->setReadOnly(true);
    m_summary->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_summary->setTabChangesFocus(true);
    summaryLayout->addWidget(m_summary);
    m_summaryMenu = new RichTextMenu(m_summary, this);
    m_parsedPage = new GridPage(QStringLiteral("Parsed Blast"), ParsedTabImage, this, m_pages);
    m_statisticsPage = new GridPage(QStringLiteral("Statistics"), StatisticsTabImage, this, m_pages);
    m_pages->addTab(m_summaryPage, QStringLiteral("Summary"));
    m_pages->addTab(m_parsedPage, QStringLiteral("Parsed Blast"));
    m_pages->addTab(m_statisticsPage, QStringLiteral("Statistics"));
    m_graphicPage = new GraphicPage(m_pages);
    m_pages->addTab(m_graphicPage, QStringLiteral("Graphic"));
    // Every tab starts hidden, so the window shows no pages until the parse fills them.
    for (int tab = 0; tab < m_pages->count(); ++tab)
        m_pages->setTabVisible(tab, false);
    layout->addWidget(m_pages);
}

void ResultsWindow::connectSignals()
{
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int tab) {
        // currentChanged can report -1, and a hidden page is never treated as shown.
        if (tab >= 0 && m_pages->isTabVisible(tab))
            onPageShown(m_pages->widget(tab));
    });
    // Both grid pages get the same wiring; onGridUsed then records whichever grid was used last.
    for (GridPage* page : {m_parsedPage, m_statisticsPage}) {
        connect(page, &GridPage::gridUsed, this, &ResultsWindow::onGridUsed);
        connect(page, &GridPage::rowReportRequested, this, &ResultsWindow::openRowReport);
        connect(page->grid(), &ResultsGrid::linkClicked, this,
                [this](const QString& link) { OpenCellLink(this, link); });
    }
    // A click on a bar selects its Parsed Blast row, and a double click also opens that row's
    // report.
    connect(m_graphicPage->view(), &GraphicView::barClicked, this, &ResultsWindow::showParsedRow);
    connect(m_graphicPage->view(), &GraphicView::barDoubleClicked, this, &ResultsWindow::openParsedRowReport);
    connect(m_summaryMenu, &QMenu::aboutToShow, this, [this] {
        if (ActiveViewWidget() == nullptr)
            SetActiveView(true);
    });
}

void ResultsWindow::showPage(QWidget* page, int tabImage)
{
    const int tab = m_pages->indexOf(page);
    m_pages->setTabIcon(tab, SharedImage(tabImage));
    m_pages->setTabVisible(tab, true);
    // The Graphic tab depends on the Parsed Blast table, so its visibility is re-checked whenever
    // that page is shown.
    if (page == m_parsedPage)
        updateGraphicTab();
    m_pages->setCurrentIndex(tab);
}

void ResultsWindow::updateGraphicTab()
{
    const GridTable* table = m_parsedPage->table();
    const int graphicTab = m_pages->indexOf(m_graphicPage);
    m_pages->setTabIcon(graphicTab, SharedImage(GraphicTabImage));
    // The tab shows only with a table that has at least one row and columns GraphicColumns can
    // draw; an empty parse hides it.
    m_pages->setTabVisible(graphicTab, table != nullptr && table->rowCount() > 0 &&
                                           GraphicColumns::of(*table).drawable());
}

void ResultsWindow::onPageShown(QWidget* page)
{
    // Pending events run here before the view is chosen, so other handlers can run re-entrantly at
    // this point.
    QCoreApplication::processEvents();
    if (page == m_summaryPage) {
        m_currentView = m_summary;
    } else if (page == m_graphicPage) {
        m_graphicPage->refresh(m_parsedPage->table(), parsedCurrentRow());
        m_currentView = m_graphicPage->view();
    } else if (auto* grid = page->findChild<ResultsGrid*>()) {
        m_currentView = grid;
    }
    SetActiveView(true);
    // The summary's rich text is refreshed only on its first showing after WriteSummary, and the
    // flag is cleared first.
    if (page == m_summaryPage && m_summaryFresh) {
        m_summaryFresh = false;
        RefreshRichText(m_summary);
    }
}

void ResultsWindow::SetActiveView(bool on)
{
    // m_currentView is a QPointer, so a destroyed view yields nullptr, just as on == false does.
    SetActiveViewWidget(on ? m_currentView.data() : nullptr);
    // When takeClosing returns true, both grids leave the find dialog, and the text find dialog is
    // closed if it targets this summary.
    if (takeClosing()) {
        GridFindDialog::detachFrom({m_parsedPage->grid(), m_statisticsPage->grid()});
        if (RichFindTarget() == m_summary) {
            SetRichFindTarget(nullptr);
            CloseTextFindDialog();
        }
    }
    UpdateOutputCommands();
}

void ResultsWindow::WriteSummary(const ReportFile& options)
{
    m_summary->clear();
    // Clearing this mark makes the first WriteRichLine reuse the cleared box's empty first block
    // instead of adding a new one.
    m_summary->setProperty("sqRichWritten", false);
    WriteSummaryText(m_summary, summaryCaption(), options);
    m_summaryFresh = true;
    const int summaryTab = m_pages->indexOf(m_summaryPage);
    m_pages->setTabIcon(summaryTab, SharedImage(SummaryTabImage));
    m_pages->setTabVisible(summaryTab, true);
    updateGraphicTab();
    // This makes the parsed grid the current view without switching or revealing the Parsed Blast
    // tab, and m_summaryFresh stays true.
    onPageShown(m_parsedPage);
}

void ResultsWindow::onGridUsed(GridPage* page)
{
    if (ActiveViewWidget() == nullptr)
        SetActiveView(true);
    m_lastUsedGrid = page->grid();
}

bool ResultsWindow::isActiveResultsWindow() const
{
    // Inside an MDI area, the window is active when it is the area's active subwindow; otherwise
    // isActiveWindow decides.
    if (QMdiSubWindow* frame = mdiFrame())
        return frame->mdiArea() != nullptr && frame->mdiArea()->activeSubWindow() == frame;
    return isActiveWindow();
}

void ResultsWindow::openRowReport(GridPage* page, int row, int column)
{
    OpenGridRowReport(this, page, row, column);
}

std::optional<RowId> ResultsWindow::parsedCurrentRow() const
{
    const GridTable* table = m_parsedPage->table();
    // This is a view row, and shownRow maps it to a table row; it is -1 when the grid has no
    // current index.
    const int shown = m_parsedPage->grid()->currentIndex().row();
    if (table == nullptr || shown < 0 || static_cast<std::size_t>(shown) >= table->shownRowCount())
        return std::nullopt;
    return table->shownRow(static_cast<std::size_t>(shown));
}

bool ResultsWindow::showParsedRow(RowId row)
{
    GridTable* table = m_parsedPage->table();
    // row is a table row id; it must be in range and not hidden by the filter, otherwise nothing
    // changes.
    if (table == nullptr || row >= table->rowCount())
        return false;
    const auto shown = table->shownIndexOf(row);
    if (!shown)
        return false;
    ResultsGrid* grid = m_parsedPage->grid();
    // The current column is kept, and 0 is used when there is none (-1).
    const int column = std::max(grid->currentIndex().column(), 0);
    showPage(m_parsedPage, ParsedTabImage);
    grid->setCurrentIndex(grid->model()->index(static_cast<int>(*shown), column));
    grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtCenter);
    grid->setFocus();
    return true;
}

void ResultsWindow::openParsedRowReport(RowId row)
{
    if (!showParsedRow(row))
        return;
    // After showParsedRow, the current index holds the row's shown position, which is what
    // openRowReport takes, not the RowId.
    const QModelIndex current = m_parsedPage->grid()->currentIndex();
    openRowReport(m_parsedPage, current.row(), current.column());
}

void ResultsWindow::releaseParseRecord()
{
    // A window that never received a record releases nothing.
    if (m_record)
        ReleaseParseRecord(*m_record);
}

void ResultsWindow::releaseOnClose()
{
    // Both filters are switched off before the record's rows are released.
    m_parsedPage->switchFilterOff();
    m_statisticsPage->switchFilterOff();
    releaseParseRecord();
}

void ResultsWindow::clearSlot(int slot)
{
    // The slot is emptied in the shared list but never reused.
    ClearWindowSlot(ResultsWindows(), slot);
}

} // namespace sq
