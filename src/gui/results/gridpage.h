#pragma once
// One grid page of a results window ("Parsed Blast" or "Statistics"): the filter bar (column
// list, condition, help icon, "Apply filter"), the sort-and-group list, the grid and the two
// counters. The page owns its table and carries out the filter, sort-and-group, caption sort
// and counter updates on it, always on its own controls.

#include "core/grid/sortandgroup.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace sq {

class GridMenu;
class GridModel;
class GridTable;
class ResultsGrid;
class ChildWindow;

class GridPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridPage)

public:
    // caption: the tab caption; tabImage: the page's tab icon index in the shared images.
    GridPage(const QString& caption, int tabImage, ChildWindow* form, QWidget* parent = nullptr);
    ~GridPage() override;

    // The help text of the condition language shown over the help icon.
    [[nodiscard]] static QString conditionHelpText();

    [[nodiscard]] const QString& caption() const noexcept { return m_caption; }
    [[nodiscard]] int tabImage() const noexcept { return m_tabImage; }
    [[nodiscard]] ResultsGrid* grid() const noexcept { return m_grid; }
    [[nodiscard]] GridTable* table() const noexcept { return m_table.get(); }
    [[nodiscard]] GridModel* model() const noexcept { return m_model; }
    [[nodiscard]] QComboBox* filterColumnList() const noexcept { return m_filterColumns; }
    [[nodiscard]] QComboBox* sortGroupList() const noexcept { return m_groupBy; }
    [[nodiscard]] QLineEdit* conditionBox() const noexcept { return m_condition; }
    [[nodiscard]] QCheckBox* applyFilterBox() const noexcept { return m_applyFilter; }
    [[nodiscard]] QLabel* selectedLabel() const noexcept { return m_selectedLabel; }
    [[nodiscard]] QLabel* groupsLabel() const noexcept { return m_groupsLabel; }
    [[nodiscard]] bool filterApplied() const;

    // Takes the loaded table: the captions fill both lists, the model shows it.
    void setTable(std::unique_ptr<GridTable> table);
    // A table without rows: filter and sort controls disabled, no marking, no context menu.
    void setEmptyState();

    // The filter operation with the box's new state ("Apply filter" clicked).
    void onApplyFilterClicked(bool checked);
    // The filter column list changed.
    void onFilterColumnChanged();
    // The condition text changed.
    void onConditionChanged();
    // Enter in the condition box; true when the key was consumed.
    bool onConditionKeyPressed(int key);
    // Sort and group by the selected item of the sort-and-group list.
    void onSortGroupChanged();
    // The same, with sort keys after the group column (a freshly loaded grid's first order).
    void groupByCurrentItem(ExtraSortKeys extraKeys);
    // A caption click sort; false when refused.
    bool captionSort(int modelColumn, bool shift);
    // Toggles the check mark of a shown row (0-based), as a click on its row-number cell.
    void toggleRowCheck(int row);
    // Writes "Selected:    n / m" (and "  (Filtered)") into the counter.
    void UpdateSelectedLabel();
    // Switches the filter off and shows every row (before the window closes).
    void switchFilterOff();
    // The group counter text for a count.
    void showGroupCount(std::size_t count);
    // Announces that rows' check marks changed, refits the numbers and the counter.
    void checksChanged();

signals:
    // A command of the page is about to run on its grid (the window records it as last used).
    void gridUsed(GridPage* page);
    // The user asked for the report of the current row (double click).
    void rowReportRequested(GridPage* page, int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createLayout();
    void connectSignals();
    QWidget* createFilterBar();
    QWidget* createCounterBar();
    [[nodiscard]] bool hasRows() const;
    void setApplyFilterQuietly(bool checked);
    void applyOrRemoveFilter(bool checked);
    [[nodiscard]] std::size_t groupCount() const;

    QString m_caption;
    int m_tabImage;
    ChildWindow* m_form;
    std::unique_ptr<GridTable> m_table;
    GridModel* m_model = nullptr;
    ResultsGrid* m_grid = nullptr;
    GridMenu* m_menu = nullptr;
    QComboBox* m_filterColumns = nullptr;
    QLineEdit* m_condition = nullptr;
    QLabel* m_help = nullptr;
    QCheckBox* m_applyFilter = nullptr;
    QLabel* m_sortLabel = nullptr;
    QComboBox* m_groupBy = nullptr;
    QLabel* m_selectedLabel = nullptr;
    QLabel* m_groupsLabel = nullptr;
};

} // namespace sq
