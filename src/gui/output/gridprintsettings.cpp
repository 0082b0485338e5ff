/*
 * Keeps one GridPrintSettings per grid and stores the set-up dialog's choices through the
 * remembered* helpers, so grids seen later start from them. PrintSettingsOf creates a grid's entry
 * on first use by reading each stored key back with range checks, and drops the entry when the
 * grid is destroyed. RememberGridPrintSettings writes the same keys. The title, the date and time
 * formats and the page separator are never stored, so a new entry gets their defaults.
 */
#include "gui/output/gridprintsettings.h"

#include "gui/common/remembered.h"

#include <QAbstractItemView>
#include <QObject>

#include <map>

namespace sq {
namespace {

// Largest margin, in millimetres, accepted when a stored margin is read back. It is the same as
// the dialog's spin-box range of 0 to 100.
constexpr int MaxMarginMm = 100;
// Highest PagePlace number, 6, so stored places run from 0 (None) to this.
constexpr int MaxPlace = static_cast<int>(PagePlace::BottomRight);

// Passes the range 0..MaxPlace to rememberedNumber, so the number read fits one of the enum's
// values before the cast.
PagePlace rememberedPlace(std::string_view key, PagePlace fallback)
{
    return static_cast<PagePlace>(rememberedNumber(key, static_cast<int>(fallback), 0, MaxPlace));
}

// Margins are stored as text. Anything that does not parse, or lies outside 0..MaxMarginMm, gives
// the fallback: "12.5" gives 12.5, while "150" or "abc" give the fallback.
double rememberedMargin(std::string_view key, double fallback)
{
    bool ok = false;
    const double value = rememberedText(key).toDouble(&ok);
    return ok && value >= 0 && value <= MaxMarginMm ? value : fallback;
}

// Builds a new grid's settings from the stored keys. Each key falls back to the
// default-constructed value, so with nothing stored the result is the struct's defaults.
GridPrintSettings rememberedSettings()
{
    GridPrintSettings s;
    s.orientation =
        rememberedFlag("GridPrint/landscape", false) ? QPageLayout::Landscape : QPageLayout::Portrait;
    s.marginsMm = QMarginsF(rememberedMargin("GridPrint/marginLeft", s.marginsMm.left()),
                            rememberedMargin("GridPrint/marginTop", s.marginsMm.top()),
                            rememberedMargin("GridPrint/marginRight", s.marginsMm.right()),
                            rememberedMargin("GridPrint/marginBottom", s.marginsMm.bottom()));
    s.titlePlace = rememberedPlace("GridPrint/titlePlace", s.titlePlace);
    s.datePlace = rememberedPlace("GridPrint/datePlace", s.datePlace);
    s.timePlace = rememberedPlace("GridPrint/timePlace", s.timePlace);
    s.pageNumberPlace = rememberedPlace("GridPrint/pageNumberPlace", s.pageNumberPlace);
    s.fontFamily = rememberedText("GridPrint/fontFamily", s.fontFamily);
    // The size is read as a whole number from 4 to 72; a fractional default is truncated on the
    // way in, as it is on the way out.
    s.fontPoints = rememberedNumber("GridPrint/fontPoints", static_cast<int>(s.fontPoints), 4, 72);
    s.shrinkToFit = rememberedFlag("GridPrint/shrinkToFit", s.shrinkToFit);
    s.borders = rememberedFlag("GridPrint/borders", s.borders);
    s.repeatCaptionRow = rememberedFlag("GridPrint/repeatCaptionRow", s.repeatCaptionRow);
    return s;
}

} // namespace

// Writes every key that rememberedSettings reads. fontPoints is truncated to an int, so 8.7 is
// stored as 8.
void RememberGridPrintSettings(const GridPrintSettings& s)
{
    rememberFlag("GridPrint/landscape", s.orientation == QPageLayout::Landscape);
    rememberText("GridPrint/marginLeft", QString::number(s.marginsMm.left()));
    rememberText("GridPrint/marginTop", QString::number(s.marginsMm.top()));
    rememberText("GridPrint/marginRight", QString::number(s.marginsMm.right()));
    rememberText("GridPrint/marginBottom", QString::number(s.marginsMm.bottom()));
    rememberNumber("GridPrint/titlePlace", static_cast<int>(s.titlePlace));
    rememberNumber("GridPrint/datePlace", static_cast<int>(s.datePlace));
    rememberNumber("GridPrint/timePlace", static_cast<int>(s.timePlace));
    rememberNumber("GridPrint/pageNumberPlace", static_cast<int>(s.pageNumberPlace));
    rememberText("GridPrint/fontFamily", s.fontFamily);
    rememberNumber("GridPrint/fontPoints", static_cast<int>(s.fontPoints));
    rememberFlag("GridPrint/shrinkToFit", s.shrinkToFit);
    rememberFlag("GridPrint/borders", s.borders);
    rememberFlag("GridPrint/repeatCaptionRow", s.repeatCaptionRow);
}

// Returns a reference into a static map, so callers edit a grid's settings in place and every
// caller for the same grid sees the same object.
GridPrintSettings& PrintSettingsOf(QAbstractItemView* grid)
{
    // Keyed by the grid; an entry goes with its grid, so an address reused later starts afresh.
    static std::map<const QObject*, GridPrintSettings> settings;
    // A null grid gets this spare object, reset on each call, so changes made through it last only
    // until the next call for a null grid.
    static GridPrintSettings spare;
    if (!grid)
        return spare = GridPrintSettings();
    // try_emplace adds an entry only the first time a grid is seen; later calls find it and keep
    // any changes.
    auto [entry, added] = settings.try_emplace(grid);
    if (added) {
        entry->second = rememberedSettings();
        // The key is captured as a plain pointer and is used only to erase the entry; the grid is
        // the context object, so the connection goes with it.
        QObject::connect(grid, &QObject::destroyed, grid,
                         [key = static_cast<const QObject*>(grid)] { settings.erase(key); });
    }
    return entry->second;
}

} // namespace sq
