#pragma once
// Draws the data cells of a results grid: texts that look like web links are drawn as links.
// Hints are the program's hint filter's: it reads the model's tool-tip texts.

#include <QStyledItemDelegate>

namespace sq {

class GridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridDelegate)

public:
    explicit GridDelegate(QObject* parent = nullptr);
    ~GridDelegate() override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace sq
