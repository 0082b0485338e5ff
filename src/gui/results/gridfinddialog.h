#pragma once
// The grid find dialog: a modeless dialog of the program that searches the results grid it is
// attached to (the active grid when the Find command ran) and moves the grid's current cell to
// each match in turn.

#include "core/grid/gridfind.h"
#include "gui/results/gridview.h"

#include <QDialog>
#include <QPointer>

#include <initializer_list>
#include <optional>

class QAbstractItemView;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sq {

class ResultsGrid;

class GridFindDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridFindDialog)

public:
    explicit GridFindDialog(QWidget* parent = nullptr);
    ~GridFindDialog() override;

    // The one dialog of the program, created on first use.
    [[nodiscard]] static GridFindDialog* instance();
    // The Find command for a grid: hides the dialog when it was attached to another grid,
    // attaches it to this one, sets its title and shows it.
    static void showFor(QAbstractItemView* grid, const QString& title);
    // Detaches and hides the dialog when it is attached to one of the grids.
    static void detachFrom(std::initializer_list<ResultsGrid*> grids);

    [[nodiscard]] ResultsGrid* attachedGrid() const { return m_grid.data(); }
    void attach(ResultsGrid* grid);
    [[nodiscard]] GridFindOptions options() const;
    [[nodiscard]] QLineEdit* findTextBox() const noexcept { return m_findText; }
    [[nodiscard]] QString statusText() const;
    // Searches the next match from the last one (the Ok button).
    void findNext();

private:
    void createActions();
    void createLayout();
    void connectSignals();
    QWidget* createDirectionBox();
    QWidget* createScopeBox();
    QWidget* createOptionsBox();
    void showMatch(GridCell cell);

    QPointer<ResultsGrid> m_grid;
    std::optional<GridCell> m_lastMatch;
    QLineEdit* m_findText = nullptr;
    QButtonGroup* m_direction = nullptr;
    QButtonGroup* m_scope = nullptr;
    QCheckBox* m_caseSensitive = nullptr;
    QCheckBox* m_wholeWords = nullptr;
    QCheckBox* m_fromFirstChar = nullptr;
    QCheckBox* m_ignoreHtml = nullptr;
    QCheckBox* m_fixedCells = nullptr;
    QCheckBox* m_wildcards = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace sq
