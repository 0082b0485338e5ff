/*
 * Builds the preview, a PageSheet showing one page under a row of buttons. relayout is the one
 * place that ties together the shared printer, the grid's print settings and a new page painter;
 * it runs on opening, after printer setup and after a print, and then clamps the current page.
 * showPage moves within 1 to pageCount and updates the buttons, the label and the sheet.
 */
#include "gui/output/gridpreviewdialog.h"

#include "gui/common/mainservices.h"
#include "gui/output/gridprint.h"
#include "gui/output/pagesheet.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sq {

GridPreviewDialog::GridPreviewDialog(QAbstractItemView* grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setWindowTitle(QStringLiteral("Preview"));
    createLayout();
    connectSignals();
    // Where the dialog has always opened: not centred on its parent.
    setGeometry(100, 100, 350, 300);
    relayout();
}

GridPreviewDialog::~GridPreviewDialog() = default;

void GridPreviewDialog::createLayout()
{
    m_sheet = new PageSheet(this);
    m_pageLabel = new QLabel(this);
    m_previous = new QPushButton(QStringLiteral("Previous"), this);
    m_next = new QPushButton(QStringLiteral("Next"), this);
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_setup = new QPushButton(QStringLiteral("Printer Setup"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_previous, m_next, m_print, m_setup, m_close})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_pageLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(m_sheet, 1);
}

void GridPreviewDialog::connectSignals()
{
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_print, &QPushButton::clicked, this, &GridPreviewDialog::printTable);
    connect(m_setup, &QPushButton::clicked, this, &GridPreviewDialog::printerSetup);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

int GridPreviewDialog::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

void GridPreviewDialog::relayout()
{
    QPrinter& printer = SharedPrinter();
    ApplyGridPageLayout(printer, PrintSettingsOf(m_grid));
    m_pages = MakeGridPagePainter(m_grid, printer);
    const QPageLayout page = printer.pageLayout();
    m_sheet->setPaper(page.fullRect(QPageLayout::Point).size(), page.margins(QPageLayout::Point));
    // The sheet draws through this callback, so it always uses the current m_pages and m_page;
    // when no painter could be made (the view is not a results grid or has no table), the sheet
    // stays blank.
    m_sheet->setDrawing([this](QPainter& painter) {
        if (m_pages)
            m_pages->paintPage(painter, m_page);
    });
    // Keeps the page shown before the relayout when it still exists; otherwise moves to the last
    // page.
    showPage(std::min(m_page, std::max(1, pageCount())));
}

void GridPreviewDialog::showPage(int page)
{
    // With no painter the page stays 1, both arrows are disabled and the label reads "1/0".
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pageCount());
    m_pageLabel->setText(QStringLiteral("%1/%2").arg(m_page).arg(pageCount()));
    m_sheet->update();
}

void GridPreviewDialog::printerSetup()
{
    QPrinter& printer = SharedPrinter();
    if (!RunPageSetupDialog(printer, this))
        return;
    GridPrintSettings& settings = PrintSettingsOf(m_grid);
    settings.orientation = printer.pageLayout().orientation();
    settings.marginsMm = printer.pageLayout().margins(QPageLayout::Millimeter);
    // The orientation chosen here also sets the portrait flag, which PrintGrid reads back before
    // its print dialog.
    SetPortraitFlag(settings.orientation == QPageLayout::Portrait ? 1 : 0);
    relayout();
}

void GridPreviewDialog::printTable()
{
    // Print is disabled during the job, since events are processed while pages print; afterwards
    // the layout is redone, because the print dialog may have changed the printer.
    m_print->setEnabled(false);
    PrintGrid(m_grid, this);
    m_print->setEnabled(true);
    relayout();
}

} // namespace sq
