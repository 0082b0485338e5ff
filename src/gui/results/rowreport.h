#pragma once
// Opening the report of one grid row: a new report window, or the open one for the same
// results window, title and row brought to the front. Windows of the same title are numbered
// "  #2", "  #3" ... in their captions.

#include "core/grid/gridtypes.h"

#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace sq {

class GridTable;
class RowReportWindow;
struct ParseRecord;

// Everything a row report is written from. The table is read only while the report is written.
struct RowReportRequest
{
    QString resultsCaption; // caption of the results window
    QString title;          // report title (before "&" is replaced)
    QString rowKey;         // the row's key (its identity with the results caption)
    const GridTable* table = nullptr;
    const ParseRecord* record = nullptr; // the grid's parse record, nullptr for none
    QString tabCaption;                  // caption of the grid's page ("Parsed Blast", "Statistics")
    int tabImage = 0;                    // the page's icon in the shared images
    int shownRow = 0;                    // the double-clicked row among the shown rows, from 1
    RowId row = 0;                       // the row among all rows, hidden ones included
    int reportType = 1;
    std::array<QString, 4> keyFields; // captions shown first; empty slots are skipped
};

[[nodiscard]] std::vector<QPointer<RowReportWindow>>& ReportWindows();

// The caption a report title is shown and recognised by: every "&" turned into "-".
[[nodiscard]] QString ReportTitle(const QString& title);

// The number of a new window of a title among open windows (captions and identities, last
// opened last): 0 when the same report is open (its index is set in `existing`), else 1 for
// the first window of the title, or one more than the highest number of the title.
struct OpenReportInfo
{
    QString caption;
    QString identity;
    int number = 1;
};
[[nodiscard]] int NextReportNumber(const std::vector<OpenReportInfo>& open, const QString& title,
                                   const QString& identity, int* existing);

// Opens the report of a row, or brings its open window to the front; returns the window.
RowReportWindow* OpenRowReport(const RowReportRequest& request);

} // namespace sq
