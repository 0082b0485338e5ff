/*
 * Opens row report windows, reusing the open window with the same identity (results caption, a
 * space, row key) and numbering new windows that share a caption. OpenRowReport copies the live
 * windows of the program-wide list into OpenReportInfo records and asks NextReportNumber for
 * either a number or the index of a match. It then either brings the match to the front or creates
 * a window whose slot is its index in the list. Windows are appended to the list, and closed ones
 * leave null entries that are skipped here.
 */
#include "gui/results/rowreport.h"

#include "core/base/hooks.h"
#include "gui/common/mainservices.h"
#include "gui/results/rowreportwindow.h"

namespace sq {

// Function-local static, so one list for the whole program, created on first use; a window's slot
// is its index here.
std::vector<QPointer<RowReportWindow>>& ReportWindows()
{
    static std::vector<QPointer<RowReportWindow>> windows;
    return windows;
}

QString ReportTitle(const QString& title)
{
    // The result is compared with window captions, so a requested title must pass through here
    // before any comparison.
    QString shown = title;
    shown.replace(QLatin1Char('&'), QLatin1Char('-'));
    return shown;
}

// Scans newest to oldest. A caption belongs to the title when it equals it or starts with "title
// #". For example, with "Hit" (number 1) and "Hit  #2" open for other rows, the number goes 1 →
// max(1,2,2)=2 → max(2,2,3)=3.
int NextReportNumber(const std::vector<OpenReportInfo>& open, const QString& title, const QString& identity,
                     int* existing)
{
    int number = 1;
    const QString numbered = title + QStringLiteral("  #");
    for (auto i = static_cast<int>(open.size()) - 1; i >= 0; --i) {
        const OpenReportInfo& window = open[static_cast<std::size_t>(i)];
        if (window.caption != title && !window.caption.startsWith(numbered))
            continue;
        if (window.identity == identity) {
            if (existing != nullptr)
                *existing = i;
            return 0;
        }
        // The 2 makes any existing window of the title push the new one to at least "#2".
        number = std::max({number, 2, window.number + 1});
    }
    return number;
}

RowReportWindow* OpenRowReport(const RowReportRequest& request)
{
    const QString title = ReportTitle(request.title);
    // Must be built exactly as RowReportWindow builds m_identity, or an open report is never found
    // again.
    const QString identity = request.resultsCaption + QLatin1Char(' ') + request.rowKey;
    std::vector<OpenReportInfo> open;
    std::vector<RowReportWindow*> windows;
    for (const QPointer<RowReportWindow>& window : ReportWindows()) {
        if (window.isNull())
            continue;
        open.push_back({window->windowTitle(), window->identity(), window->number()});
        // The two vectors stay parallel, so the index NextReportNumber sets also indexes windows.
        windows.push_back(window.data());
    }
    int existing = -1;
    const int number = NextReportNumber(open, title, identity, &existing);
    if (existing >= 0) {
        ShowChildWindow(windows[static_cast<std::size_t>(existing)]);
        return windows[static_cast<std::size_t>(existing)];
    }
    CheckMemory();
    auto& reportSlots = ReportWindows();
    // The slot is the current size, which is the index emplace_back gives the window next.
    auto* window = new RowReportWindow(static_cast<int>(reportSlots.size()), request);
    reportSlots.emplace_back(window);
    window->setTitle(title, number);
    RefreshRichText(window->document());
    AddChildWindow(window);
    // Passes 1 here; ViewWindow::closeEvent passes 2 for the same entry.
    UpdateWindowEntry(window, window->windowTitle(), 1, window->windowIcon());
    ShowChildWindow(window);
    return window;
}

} // namespace sq
