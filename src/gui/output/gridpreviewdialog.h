#pragma once
// The grid's preview dialog: one page of the whole table at a time, drawn by the same page
// painter as the print, with "Previous", "Next", "Print", "Close" and a printer set-up button.
// Only the page on screen is drawn, so a table of millions of rows opens at once.

#include <QDialog>

#include <memory>

class QAbstractItemView;
class QLabel;
class QPushButton;

namespace sq {

class GridPagePainter;
class PageSheet;

class GridPreviewDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridPreviewDialog)

public:
    explicit GridPreviewDialog(QAbstractItemView* grid, QWidget* parent = nullptr);
    ~GridPreviewDialog() override;

    [[nodiscard]] int currentPage() const noexcept { return m_page; }
    [[nodiscard]] int pageCount() const;
    void showPage(int page);

private:
    void createLayout();
    void connectSignals();
    void relayout();
    void printerSetup();
    void printTable();

    QAbstractItemView* m_grid;
    std::unique_ptr<GridPagePainter> m_pages;
    int m_page = 1;
    PageSheet* m_sheet = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_setup = nullptr;
};

} // namespace sq
