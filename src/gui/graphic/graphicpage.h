#pragma once
// The "Graphic" page of a results window: a list of the queries of the Parsed Blast table's
// shown rows and the graphic summary of the chosen query. When the page is shown it follows
// the query of the grid's current row.

#include "core/grid/gridtypes.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace sq {

class GraphicView;
class GridTable;

class GraphicPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraphicPage)

public:
    explicit GraphicPage(QWidget* parent = nullptr);
    ~GraphicPage() override;

    [[nodiscard]] GraphicView* view() const noexcept { return m_view; }
    [[nodiscard]] QComboBox* queryList() const noexcept { return m_queries; }
    // Rebuilds the query list from the table's shown rows and shows the query of the grid's
    // current row (else the first query).
    void refresh(const GridTable* table, std::optional<RowId> currentRow);
    // The query shown now ("" when none).
    [[nodiscard]] std::string currentQuery() const;

private:
    void createLayout();
    void showQueryAt(int index);

    const GridTable* m_table = nullptr;
    std::vector<std::string> m_queryTexts;
    QComboBox* m_queries = nullptr;
    GraphicView* m_view = nullptr;
};

} // namespace sq
