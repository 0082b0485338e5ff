#pragma once
// ResultsWindow: the results window of one parse, with the pages "Summary" (the parse options),
// "Parsed Blast" (one row per HSP), "Statistics" (one row per query statistics entry) and
// "Graphic" (the hits of one query drawn along it, from the Parsed Blast rows). It
// publishes the view of its shown page as the program's ActiveView while it is active, and
// releases its parse record when it closes.

#include "core/grid/gridtypes.h"
#include "gui/common/shellicons.h"
#include "gui/results/gridview.h"
#include "gui/results/viewwindow.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

#include <memory>
#include <optional>

class QTabWidget;
class QTextEdit;

namespace sq {

class GraphicPage;
class GridPage;
class ResultsGrid;
class RichTextMenu;
struct ParseRecord;
struct ReportFile;

class ResultsWindow final : public ViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultsWindow)

public:
    // The window's icon and the tab icons of its pages in the shared image list.
    static constexpr int WindowImage = static_cast<int>(ShellIcon::Results);
    static constexpr int SummaryTabImage = static_cast<int>(ShellIcon::Summary);
    static constexpr int ParsedTabImage = static_cast<int>(ShellIcon::Grid);
    static constexpr int StatisticsTabImage = static_cast<int>(ShellIcon::Statistics);
    static constexpr int GraphicTabImage = static_cast<int>(ShellIcon::Grid);

    // reportFile: the report the window shows, which its title names (empty: none yet).
    explicit ResultsWindow(int slot, const QString& reportFile = {}, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    // "Parsing generated on hh:mm:ss  (d mmmm yyyy)" with every "&" turned into "-".
    [[nodiscard]] static QString captionFor(const QDateTime& when, const QLocale& locale);
    // The window's title: the report's file name, then the time ("run.txt - 10:50:00"), so
    // that the windows, tabs and Window-menu entries of two reports can be told apart.
    [[nodiscard]] static QString titleFor(const QString& reportFile, const QDateTime& when);
    // The caption the Summary page opens with (captionFor the window's creation).
    [[nodiscard]] QString summaryCaption() const;

    // The parse record the window shows, empty for none; the window holds it while it is open.
    [[nodiscard]] const std::shared_ptr<ParseRecord>& parseRecord() const noexcept { return m_record; }
    void setParseRecord(std::shared_ptr<ParseRecord> record) { m_record = std::move(record); }
    // Empties the record's rows and statistics and marks it released (the window closes).
    void releaseParseRecord();
    [[nodiscard]] QTabWidget* pages() const noexcept { return m_pages; }
    [[nodiscard]] QWidget* summaryPage() const noexcept { return m_summaryPage; }
    [[nodiscard]] GridPage* parsedPage() const noexcept { return m_parsedPage; }
    [[nodiscard]] GridPage* statisticsPage() const noexcept { return m_statisticsPage; }
    [[nodiscard]] GraphicPage* graphicPage() const noexcept { return m_graphicPage; }
    [[nodiscard]] QTextEdit* summaryBox() const noexcept { return m_summary; }
    [[nodiscard]] QWidget* currentView() const noexcept { return m_currentView; }
    [[nodiscard]] ResultsGrid* lastUsedGrid() const noexcept { return m_lastUsedGrid; }
    [[nodiscard]] bool isSummaryFresh() const noexcept { return m_summaryFresh; }

    // Shows a page's tab (with its icon) and makes it the active page.
    void showPage(QWidget* page, int tabImage);
    // The tab-show handler of all pages.
    void onPageShown(QWidget* page);
    // Publishes (on) or withdraws (off) this window's current view as ActiveView.
    void SetActiveView(bool on) override;
    // Writes the Summary page for the options of the parse, then shows the Parsed Blast grid.
    void WriteSummary(const ReportFile& options);
    // Whether this window is the active window of the program.
    [[nodiscard]] bool isActiveResultsWindow() const;

protected:
    void releaseOnClose() override;
    void clearSlot(int slot) override;

private:
    void createActions();
    void createLayout();
    void connectSignals();
    void onGridUsed(GridPage* page);
    void openRowReport(GridPage* page, int row, int column);
    // The Graphic tab is there while the Parsed Blast table has rows it can draw.
    void updateGraphicTab();
    [[nodiscard]] std::optional<RowId> parsedCurrentRow() const;
    // Makes a Parsed Blast row the grid's current row and brings the grid to the front.
    bool showParsedRow(RowId row);
    void openParsedRowReport(RowId row);

    std::shared_ptr<ParseRecord> m_record;
    QDateTime m_created;
    QTabWidget* m_pages = nullptr;
    QWidget* m_summaryPage = nullptr;
    QTextEdit* m_summary = nullptr;
    RichTextMenu* m_summaryMenu = nullptr;
    GridPage* m_parsedPage = nullptr;
    GridPage* m_statisticsPage = nullptr;
    GraphicPage* m_graphicPage = nullptr;
    QPointer<QWidget> m_currentView;
    QPointer<ResultsGrid> m_lastUsedGrid;
    bool m_summaryFresh = false;
};

} // namespace sq
