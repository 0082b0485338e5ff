#pragma once
// The button bar of the print preview: first, previous, next and last page, zoom in, zoom
// out and actual size, acting on a page preview (zoom between a tenth and three times).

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

    PageNavigator(QPrintPreviewWidget* preview, QWidget* parent = nullptr);

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void actualSize();

private:
    QToolButton* addButton(int icon, const QString& hint, void (PageNavigator::*action)());
    void setZoom(double factor);

    QPrintPreviewWidget* m_preview;
};

} // namespace sq
