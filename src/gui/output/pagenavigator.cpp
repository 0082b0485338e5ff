/*
 * Builds a row of tool buttons, each of which addButton connects straight to the matching member.
 * The page buttons only emit pageChosen with a number worked out from m_page and m_pageCount. The
 * owner shows that page and reports it back through setCurrentPage, so m_page follows the preview
 * rather than the clicks. The zoom buttons change the preview widget directly, in custom zoom
 * mode.
 */
#include "gui/output/pagenavigator.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace sq {
namespace {

// Each step multiplies or divides the zoom by 1.25, so two steps in from 1.0 give 1.5625.
constexpr double ZoomStep = 1.25;

} // namespace

// m_pageCount is at least 1, so nextPage and lastPage never ask for page 0, even when there are no
// pages.
PageNavigator::PageNavigator(QPrintPreviewWidget* preview, int pageCount, QWidget* parent)
    : QWidget(parent), m_preview(preview), m_pageCount(std::max(1, pageCount))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(
        addButton(QStyle::SP_MediaSkipBackward, QStringLiteral("First page"), &PageNavigator::firstPage));
    layout->addWidget(addButton(QStyle::SP_MediaSeekBackward, QStringLiteral("Previous page"),
                                &PageNavigator::previousPage));
    layout->addWidget(
        addButton(QStyle::SP_MediaSeekForward, QStringLiteral("Next page"), &PageNavigator::nextPage));
    layout->addWidget(
        addButton(QStyle::SP_MediaSkipForward, QStringLiteral("Last page"), &PageNavigator::lastPage));
    layout->addSpacing(6);
    // An icon of -1 leaves the button without an icon; its text is set afterwards instead.
    QToolButton* in = addButton(-1, QStringLiteral("Zoom in"), &PageNavigator::zoomIn);
    in->setText(QStringLiteral("+"));
    QToolButton* out = addButton(-1, QStringLiteral("Zoom out"), &PageNavigator::zoomOut);
    out->setText(QStringLiteral("-"));
    QToolButton* actual = addButton(-1, QStringLiteral("Actual size"), &PageNavigator::actualSize);
    actual->setText(QStringLiteral("1:1"));
    for (QToolButton* button : {in, out, actual})
        layout->addWidget(button);
}

// icon is a QStyle::StandardPixmap held in an int, or a negative number for no icon. The button is
// returned for the caller to place in the layout.
QToolButton* PageNavigator::addButton(int icon, const QString& hint, void (PageNavigator::*action)())
{
    auto* button = new QToolButton(this);
    if (icon >= 0)
        button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, action);
    return button;
}

void PageNavigator::firstPage()
{
    emit pageChosen(1);
}

void PageNavigator::previousPage()
{
    // Clamped at the first page: on page 1 it asks for page 1 again.
    emit pageChosen(std::max(1, m_page - 1));
}

void PageNavigator::nextPage()
{
    // Clamped at the last page: with 5 pages, on page 5 it asks for page 5 again.
    emit pageChosen(std::min(m_pageCount, m_page + 1));
}

void PageNavigator::lastPage()
{
    emit pageChosen(m_pageCount);
}

void PageNavigator::zoomIn()
{
    setZoom(m_preview->zoomFactor() * ZoomStep);
}

void PageNavigator::zoomOut()
{
    setZoom(m_preview->zoomFactor() / ZoomStep);
}

void PageNavigator::actualSize()
{
    setZoom(1.0);
}

// Switches to custom zoom first, so the factor is used rather than a fit mode, then clamps it to
// MinZoom..MaxZoom. For example, zooming in from 2.56 gives 3.2, which is clamped to 3.0.
void PageNavigator::setZoom(double factor)
{
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(std::clamp(factor, MinZoom, MaxZoom));
}

} // namespace sq
