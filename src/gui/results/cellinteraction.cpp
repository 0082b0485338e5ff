/*
 * Turns grid cells into the texts and actions of a results page. It builds row-report titles,
 * reads cells by caption, and pulls a web address out of link text. OpenGridRowReport maps a shown
 * grid row to its stored row and opens the report. OpenCellLink hands http, https or ftp addresses
 * to the default browser. Both freeze the window first and unfreeze it before returning once past
 * their early checks.
 */
#include "gui/results/cellinteraction.h"

#include "core/base/messages.h"
#include "core/grid/gridtable.h"
#include "core/grid/gridtexts.h"
#include "core/platform/process.h"
#include "gui/common/textcodec.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultswindow.h"
#include "gui/results/rowreport.h"

#include <QUrl>

namespace sq {
namespace {

constexpr qsizetype MaxNameInTitle = 25;

// Upper-cases the ASCII letters only, as captions and markers are compared.
QString asciiUpper(const QString& text)
{
    // Only a to z change, so captions differing in the case of non-ASCII letters do not match.
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return upper;
}

QString identifierText(const QString& cell)
{
    // Numeric IDs are normalised, so " 007 " gives "7"; any other text is only trimmed.
    bool ok = false;
    const qlonglong number = cell.trimmed().toLongLong(&ok);
    return ok ? QString::number(number) : cell.trimmed();
}

std::array<QString, 4> keyFieldsOf(bool parsedPage)
{
    // Four key slots, the first and last left empty. Parsed Blast pages key rows by Subject, other
    // pages by Iteration.
    return {QString(), QStringLiteral("Query"),
            parsedPage ? QStringLiteral("Subject") : QStringLiteral("Iteration"), QString()};
}

} // namespace

QString QuotedReportName(const QString& text)
{
    // Names over 25 characters are cut to 25 and end in "..." before quoting.
    const QString name =
        text.size() > MaxNameInTitle ? text.left(MaxNameInTitle) + QStringLiteral("...") : text;
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString CellByCaption(const GridTable& table, std::uint32_t row, const QString& caption)
{
    const QString wanted = asciiUpper(caption);
    // The first column whose caption matches wins; with no match the result is empty.
    for (int column = 1; column < table.columnCount(); ++column) {
        if (asciiUpper(fromReportBytes(table.caption(column))) == wanted)
            return fromReportBytes(table.cellText(row, column));
    }
    return {};
}

QString RowReportTitle(const QString& pageCaption, const GridTable& table, std::uint32_t row)
{
    const QString query = QuotedReportName(CellByCaption(table, row, QStringLiteral("Query")));
    if (pageCaption.contains(QStringLiteral(" Blast"))) {
        const QString subject = QuotedReportName(CellByCaption(table, row, QStringLiteral("Subject")));
        const QString id = identifierText(CellByCaption(table, row, QStringLiteral("Blast_ID")));
        return pageCaption + QStringLiteral(" Report for (") + id + QStringLiteral("):  ") + query +
               QStringLiteral("   VS   ") + subject;
    }
    if (pageCaption.startsWith(QStringLiteral("Statistics"))) {
        const QString id = identifierText(CellByCaption(table, row, QStringLiteral("Stat_ID")));
        return pageCaption + QStringLiteral(" Report for (") + id + QStringLiteral("):  ") + query;
    }
    // Pages that are neither Blast nor Statistics get an empty title, and OpenGridRowReport then
    // opens no report.
    return {};
}

QString LinkAddress(const QString& linkText)
{
    const QString upper = asciiUpper(linkText);
    qsizetype start = upper.indexOf(QStringLiteral("HTTP:"));
    if (start < 0)
        start = upper.indexOf(QStringLiteral("WWW."));
    QString address = start < 0 ? linkText : linkText.mid(start);
    const qsizetype semicolon = address.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        address = address.left(std::max<qsizetype>(0, semicolon - 1));
    return address;
}

void OpenGridRowReport(ResultsWindow* window, GridPage* page, int row, int column)
{
    ResultsGrid* grid = page->grid();
    GridTable* table = page->table();
    // row is an index into the shown rows and must be below shownRowCount before being mapped to a
    // stored row.
    if (!grid->isVisible() || table->rowCount() == 0 || row < 0 || column < 0 ||
        static_cast<std::size_t>(row) >= table->shownRowCount() || !window->isActiveResultsWindow())
        return;
    FreezeWindow(window);
    const RowId stored = table->shownRow(static_cast<std::size_t>(row));
    grid->setCurrentIndex(grid->model()->index(row, column));
    RowReportRequest request;
    request.resultsCaption = window->windowTitle();
    request.title = RowReportTitle(page->caption(), *table, stored);
    request.rowKey = fromReportBytes(RowKey(*table, stored));
    request.table = table;
    request.record = window->parseRecord().get();
    request.tabCaption = page->caption();
    request.tabImage = page->tabImage();
    // shownRow is reported 1-based.
    request.shownRow = row + 1;
    request.row = stored;
    request.keyFields = keyFieldsOf(page->caption().contains(QStringLiteral(" Blast")));
    if (!request.title.isEmpty())
        OpenRowReport(request);
    UnfreezeWindow(window);
}

void OpenCellLink(ResultsWindow* window, const QString& linkText)
{
    const QString address = LinkAddress(linkText);
    if (address.isEmpty())
        return;
    FreezeWindow(window);
    const QUrl url = QUrl::fromUserInput(address);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
                     scheme == QStringLiteral("ftp");
    const LaunchResult result =
        web ? OpenDocument(url.toString(QUrl::FullyEncoded).toStdString()) : LaunchResult::NoAssociation;
    // The launch result is passed on in every case, including the non-web addresses marked
    // NoAssociation above.
    ReportLaunchFailure(result, "your default browser", "OpenCellLink (gui/results/cellinteraction.cpp)",
                        toReportBytes(address));
    UnfreezeWindow(window);
}

} // namespace sq
