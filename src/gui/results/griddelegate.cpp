/*
 * Adds an underline to cells whose text GridModel::looksLikeLink accepts, after the base class has
 * filled the style option from the model's roles.
 */
#include "gui/results/griddelegate.h"

#include "gui/results/gridmodel.h"

namespace sq {

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

GridDelegate::~GridDelegate() = default;

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (GridModel::looksLikeLink(option->text))
        option->font.setUnderline(true);
}

} // namespace sq
