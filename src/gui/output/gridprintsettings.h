#pragma once
// How a results grid goes on paper: orientation, margins, title, the fonts and the date, time
// and page-number lines. Each grid keeps its own settings for as long as it lives; the print
// set-up dialog changes them and the preview and the print read them.

#include <QMarginsF>
#include <QPageLayout>
#include <QString>

class QAbstractItemView;

namespace sq {

// Where a header or footer item stands on the page.
enum class PagePlace
{
    None,
    TopLeft,
    TopCentre,
    TopRight,
    BottomLeft,
    BottomCentre,
    BottomRight
};

struct GridPrintSettings
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    QString title;
    PagePlace titlePlace = PagePlace::TopCentre;
    PagePlace datePlace = PagePlace::None;
    PagePlace timePlace = PagePlace::None;
    PagePlace pageNumberPlace = PagePlace::BottomCentre;
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString timeFormat = QStringLiteral("hh:mm");
    QString pageSeparator = QStringLiteral("/");
    QString fontFamily = QStringLiteral("MS Sans Serif");
    double fontPoints = 8.0;
    bool shrinkToFit = true;
    bool borders = true;
    bool repeatCaptionRow = true;
};

// The settings of a grid; a grid seen for the first time starts with the settings last chosen
// in the print set-up dialog (without their title), or the defaults.
[[nodiscard]] GridPrintSettings& PrintSettingsOf(QAbstractItemView* grid);

// Keeps settings chosen in the print set-up dialog for the grids of later windows and runs.
void RememberGridPrintSettings(const GridPrintSettings& settings);

} // namespace sq
