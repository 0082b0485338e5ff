#include "gui/output/gridexportlooks.h"

#include "gui/results/gridview.h"

#include <QAbstractItemModel>
#include <QFontInfo>
#include <QHeaderView>

#include <cmath>

namespace sq {
namespace {

Rgb toRgb(const QColor& colour)
{
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

HorizontalAlign horizontalOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return HorizontalAlign::Centre;
    if (alignment & Qt::AlignRight)
        return HorizontalAlign::Right;
    return HorizontalAlign::Left;
}

VerticalAlign verticalOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignTop)
        return VerticalAlign::Top;
    if (alignment & Qt::AlignBottom)
        return VerticalAlign::Bottom;
    return VerticalAlign::Middle;
}

// A look from the font, text colour, background and alignment a cell is drawn with.
CellLook lookOf(const QFont& font, const QColor& text, const QColor& background, Qt::Alignment alignment)
{
    CellLook look;
    look.fontName = font.family().toStdString();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    look.points = static_cast<int>(std::lround(points));
    look.bold = font.bold();
    look.italic = font.italic();
    look.text = toRgb(text);
    look.background = toRgb(background);
    look.horizontal = horizontalOf(alignment);
    look.vertical = verticalOf(alignment);
    return look;
}

// The fixed cells are drawn by the headers: the button colour of their palette behind the
// button text colour, the caption row centred, the row numbers at the right.
CellLook fixedLook(const QHeaderView* header)
{
    return lookOf(header->font(), header->palette().color(QPalette::ButtonText),
                  header->palette().color(QPalette::Button), header->defaultAlignment());
}

// Data cells are drawn by the item delegate: the view's font and text colour, the model's
// alignment (left and vertically centred when it gives none); the background is the row's
// group colour, which the source fills in per row.
CellLook dataLook(const ResultsGrid& grid)
{
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QAbstractItemModel* model = grid.model();
    if (model != nullptr && model->rowCount() > 0 && model->columnCount() > 0) {
        const QVariant given = model->index(0, 0).data(Qt::TextAlignmentRole);
        if (given.isValid())
            alignment = Qt::Alignment(given.toInt());
    }
    return lookOf(grid.font(), grid.palette().color(QPalette::Text), Qt::white, alignment);
}

} // namespace

GridSourceOptions GridExportOptions(const ResultsGrid& grid, bool checkedOnly)
{
    GridSourceOptions options;
    options.checkedOnly = checkedOnly;
    const QHeaderView* captions = grid.horizontalHeader();
    const QHeaderView* numbers = grid.verticalHeader();
    options.columnWidths.push_back(numbers->isVisible() ? numbers->width() : numbers->sizeHint().width());
    for (int visual = 0; visual < captions->count(); ++visual)
        options.columnWidths.push_back(captions->sectionSize(captions->logicalIndex(visual)));
    options.captionLook = fixedLook(captions);
    options.rowNumberLook = fixedLook(numbers);
    options.dataLook = dataLook(grid);
    return options;
}

} // namespace sq
