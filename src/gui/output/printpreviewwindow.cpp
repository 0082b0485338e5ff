/*
 * Shows a rich-text document, split into pages by RichTextPages, in a top-level window with a page
 * preview, thumbnails, a navigator and Print and Cancel buttons, or prints it at once. Only one
 * window is tracked at a time: openPreview holds it, and both closeEvent and the destructor clear
 * it. The preview widget asks paintPreview for the pages. Page changes from the preview,
 * thumbnails or navigator all end in onPageChanged, which keeps the label, navigator and
 * thumbnails in step. ShowRichTextPreview creates the window and, in mode 2, waits in a local
 * event loop until it is destroyed.
 */
#include "gui/output/printpreviewwindow.h"

#include "core/base/hooks.h"
#include "gui/common/mainservices.h"
#include "gui/output/pagenavigator.h"
#include "gui/output/pagethumbnails.h"
#include "gui/output/richtextpages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace sq {
namespace {

// A QPointer, so the slot turns null by itself once the window is deleted.
QPointer<PrintPreviewWindow>& openPreview()
{
    static QPointer<PrintPreviewWindow> preview;
    return preview;
}

// The page set-up's margins, kept to whole millimetres.
QMarginsF wholeMillimetres(const QMarginsF& margins)
{
    // Rounds each side to the nearest millimetre: 12.4 gives 12 and 12.5 gives 13.
    return {std::round(margins.left()), std::round(margins.top()), std::round(margins.right()),
            std::round(margins.bottom())};
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(const QTextEdit* box, QWidget* parent)
    : ChildWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_printer(SharedPrinter())
{
    openPreview() = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Preview"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    // The page set-up has to be on the printer before RichTextPages reads its layout. The pages
    // have to exist before createLayout, which needs their count.
    applyPageSetup();
    m_pages = std::make_unique<RichTextPages>(*box->document(), box->logicalDpiX(), m_printer.pageLayout());
    createLayout();
    connectSignals();
    const int width = PortraitFlag() == 1 ? PortraitWidth : LandscapeWidth;
    setMinimumSize(width, MinimumHeight);
    resize(width, StartHeight);
    m_thumbnails->fill(*m_pages);
}

PrintPreviewWindow::~PrintPreviewWindow()
{
    if (openPreview() == this)
        openPreview() = nullptr;
}

PrintPreviewWindow* PrintPreviewWindow::instance()
{
    return openPreview().data();
}

void PrintPreviewWindow::applyPageSetup()
{
    m_printer.setFullPage(false);
    m_printer.setDocName(QStringLiteral("Document"));
    m_printer.setPageOrientation(PortraitFlag() == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    m_printer.setPageMargins(wholeMillimetres(PageSetupMargins()), QPageLayout::Millimeter);
    m_printer.setColorMode(QPrinter::Color);
}

void PrintPreviewWindow::createLayout()
{
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(StartZoom);
    m_thumbnails = new PageThumbnails(this);
    m_navigator = new PageNavigator(m_preview, pageCount(), this);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_label->setPalette(palette);
    m_printButton = new QPushButton(QStringLiteral("Print"), this);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);

    auto* pages = new QHBoxLayout;
    pages->addWidget(m_thumbnails);
    pages->addWidget(m_preview, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_navigator);
    bottom->addWidget(m_label, 1);
    bottom->addWidget(m_printButton);
    bottom->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(pages, 1);
    layout->addLayout(bottom);
}

void PrintPreviewWindow::connectSignals()
{
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewWindow::paintPreview);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            [this] { onPageChanged(m_preview->currentPage()); });
    connect(m_thumbnails, &PageThumbnails::pageChosen, this, &PrintPreviewWindow::showPage);
    connect(m_navigator, &PageNavigator::pageChosen, this, &PrintPreviewWindow::showPage);
    connect(m_printButton, &QPushButton::clicked, this, &PrintPreviewWindow::onPrintClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &PrintPreviewWindow::onCancelClicked);
}

int PrintPreviewWindow::pageCount() const
{
    return m_pages->pageCount();
}

void PrintPreviewWindow::paintPreview(QPrinter* printer)
{
    QPainter painter(printer);
    // The pages are laid out at the text box's dpi, so each axis is scaled by the printer's dpi
    // over that source dpi to reach printer units.
    painter.scale(printer->logicalDpiX() / m_pages->sourceDpi(),
                  printer->logicalDpiY() / m_pages->sourceDpi());
    const QSizeF area = m_pages->printableArea().size();
    for (int page = 1; page <= m_pages->pageCount(); ++page) {
        // Each page after the first starts a new page; the first uses the page the painter opened
        // on.
        if (page > 1)
            printer->newPage();
        m_pages->paintPage(painter, page);
        // The margins as dotted silver lines, on screen only: printing does not come here.
        painter.setPen(QPen(QColor(192, 192, 192), 0, Qt::DotLine));
        painter.drawRect(QRectF(QPointF(0, 0), area));
    }
}

void PrintPreviewWindow::showPage(int page)
{
    m_preview->setCurrentPage(page);
    onPageChanged(page);
}

void PrintPreviewWindow::onPageChanged(int page)
{
    // The preview reports page 0 until it has drawn its pages.
    if (page < 1)
        return;
    // m_page and the navigator's page follow the page actually shown, which is what previous and
    // next count from.
    m_page = page;
    m_navigator->setCurrentPage(page);
    m_label->setText(QStringLiteral("Page ") + QString::number(page) + QLatin1Char('/') +
                     QString::number(pageCount()));
    m_thumbnails->followPage(page);
}

void PrintPreviewWindow::onPrintClicked()
{
    // Cancelling the print dialog closes the window without printing.
    if (!RunPrintDialog(m_printer, 1, pageCount(), true, this)) {
        close();
        return;
    }
    FreezeWindow(this);
    // sender() is not the button when ShowRichTextPreview calls this directly, so the button is
    // disabled only for a real click.
    const bool fromButton = sender() == m_printButton;
    if (fromButton) {
        m_printButton->setEnabled(false);
        QCoreApplication::processEvents();
    }
    // Anything other than a page range prints every page; a range uses the dialog's from and to.
    const bool all = m_printer.printRange() != QPrinter::PageRange;
    m_printed =
        m_pages->print(m_printer, all ? 1 : m_printer.fromPage(), all ? pageCount() : m_printer.toPage());
    m_printButton->setEnabled(true);
    QCoreApplication::processEvents();
    UnfreezeWindow(this);
    close();
}

void PrintPreviewWindow::onCancelClicked()
{
    close();
}

// Clears the open-window slot here as well as in the destructor, so a new preview can open while
// this one waits to be deleted.
void PrintPreviewWindow::closeEvent(QCloseEvent* event)
{
    if (openPreview() == this)
        openPreview() = nullptr;
    ChildWindow::closeEvent(event);
}

void ShowRichTextPreview(int mode, QTextEdit* box)
{
    // Does nothing while a preview is open, for a null box, or for a mode other than 1 or 2.
    if (PrintPreviewWindow::instance() || !box || (mode != 1 && mode != 2))
        return;
    CheckMemory();
    QWidget* main = MainWindowInstance();
    FreezeWindow(main);
    // Held in a QPointer so the check below sees the window turn null once it has been deleted.
    QPointer<PrintPreviewWindow> window = new PrintPreviewWindow(box);
    // Fills the label and the navigator for page 1 before the preview has drawn anything.
    window->onPageChanged(1);
    UnfreezeWindow(main);
    if (mode == 1) {
        // Mode 1 prints without showing the window and then deletes it at once.
        window->onPrintClicked();
        delete window.data();
        return;
    }
    window->setWindowModality(Qt::ApplicationModal);
    // Centres on the main window's frame, or on the primary screen's available area when there is
    // no main window.
    const QRect around = main ? main->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    window->move(around.center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
    if (!window)
        return;
    // Blocks here until the window is destroyed; closing it deletes it through WA_DeleteOnClose.
    QEventLoop loop;
    QObject::connect(window.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace sq
