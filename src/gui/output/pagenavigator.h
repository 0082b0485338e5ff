#pragma once
// The button bar of the print preview: first, previous, next and last page, which ask for a
// page, and zoom in, zoom out and actual size, which act on the page preview (zoom between a
// tenth and three times).

#include <QWidget>

class QPrintPreviewWidget;
class QToolButton;

namespace sq {

class PageNavigator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageNavigator)

public:
    static constexpr double MaxZoom = 3.0;
    static constexpr double MinZoom = 0.1;

    PageNavigator(QPrintPreviewWidget* preview, int pageCount, QWidget* parent = nullptr);

    // The page shown now, from which previous and next count.
    void setCurrentPage(int page) noexcept { m_page = page; }

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void actualSize();

signals:
    void pageChosen(int page);

private:
    QToolButton* addButton(int icon, const QString& hint, void (PageNavigator::*action)());
    void setZoom(double factor);

    QPrintPreviewWidget* m_preview;
    int m_pageCount;
    int m_page = 1;
};

} // namespace sq
