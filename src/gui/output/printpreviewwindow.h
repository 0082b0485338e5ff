#pragma once
// PrintPreviewWindow: the print preview of a rich-text document (the Summary page of a results
// window or a row report). It lays a copy of the document out in pages with the main window's
// page set-up and either prints it at once or shows it page by page, with thumbnails and a
// page navigator, before printing. One preview exists at a time.

#include "gui/common/childwindow.h"

#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QTextEdit;

namespace sq {

class PageNavigator;
class PageThumbnails;
class RichTextPages;

class PrintPreviewWindow final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintPreviewWindow)

public:
    static constexpr int PortraitWidth = 430;
    static constexpr int LandscapeWidth = 520;
    static constexpr int StartHeight = 475;
    static constexpr int MinimumHeight = 175;
    static constexpr double StartZoom = 0.32;

    // Copies the box's document and lays it out; the window stays hidden.
    explicit PrintPreviewWindow(const QTextEdit* box, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // The open preview, or nullptr.
    [[nodiscard]] static PrintPreviewWindow* instance();

    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QPrintPreviewWidget* preview() const noexcept { return m_preview; }
    [[nodiscard]] PageThumbnails* thumbnails() const noexcept { return m_thumbnails; }
    [[nodiscard]] QLabel* pageLabel() const noexcept { return m_label; }
    // How many pages the last "Print" put on paper.
    [[nodiscard]] int printedPages() const noexcept { return m_printed; }

    // The preview shows another page: the label, the thumbnails and the navigator follow.
    void onPageChanged(int page);
    // Shows a page (from the thumbnails or the navigator).
    void showPage(int page);
    // "Print": the print dialog, then all pages or the chosen ones; the window closes after.
    void onPrintClicked();
    // "Cancel".
    void onCancelClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createLayout();
    void connectSignals();
    void applyPageSetup();
    void paintPreview(QPrinter* printer);

    QPrinter& m_printer;
    std::unique_ptr<RichTextPages> m_pages;
    QPrintPreviewWidget* m_preview = nullptr;
    PageThumbnails* m_thumbnails = nullptr;
    PageNavigator* m_navigator = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    int m_printed = 0;
    int m_page = 1;
};

// Mode 1 prints the box's document without showing the window; mode 2 shows the preview
// modally. Does nothing while a preview is open.
void ShowRichTextPreview(int mode, QTextEdit* box);

} // namespace sq
