#include "gui/output/gridprintsettings.h"

#include <QAbstractItemView>
#include <QObject>

#include <map>

namespace sq {

GridPrintSettings& PrintSettingsOf(QAbstractItemView* grid)
{
    // Keyed by the grid; an entry goes with its grid, so an address reused later starts afresh.
    static std::map<const QObject*, GridPrintSettings> settings;
    static GridPrintSettings spare;
    if (!grid)
        return spare = GridPrintSettings();
    auto [entry, added] = settings.try_emplace(grid);
    if (added)
        QObject::connect(grid, &QObject::destroyed, grid,
                         [key = static_cast<const QObject*>(grid)] { settings.erase(key); });
    return entry->second;
}

} // namespace sq
