#pragma once
// The context menu of a results grid and its commands: the row report, copying cells and
// FASTA sequences, checking or unchecking the selection, the selected groups or all rows, and
// (on a table of hits) checking the best hit of each query.

#include <QMenu>

namespace sq {

class GridPage;

class GridMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridMenu)

public:
    explicit GridMenu(GridPage* page);
    ~GridMenu() override;

    // Opens the menu at a point of the grid's viewport when the grid has data rows.
    void popupAt(const QPoint& viewportPosition);
    // Sets the first item's caption and every item's enabled state for the page's grid.
    void updateItems();

    void openRowReport();
    void copySelection();
    void copyFastaSequences();
    void checkSelection(bool checked);
    void checkSelectedGroups(bool checked);
    void checkAllShown(bool checked);
    void checkBestHits();

    [[nodiscard]] QAction* reportAction() const noexcept { return m_rowReport; }
    [[nodiscard]] QAction* fastaAction() const noexcept { return m_fasta; }
    [[nodiscard]] QAction* checkGroupsAction() const noexcept { return m_checkGroups; }
    [[nodiscard]] QAction* checkBestHitsAction() const noexcept { return m_checkBest; }

private:
    void createActions();
    void connectSignals();
    // Runs a check command inside the busy state and announces the changed marks.
    template <typename Command> void runCheckCommand(Command command);

    GridPage* m_page;
    QAction* m_rowReport = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_fasta = nullptr;
    QAction* m_checkSelection = nullptr;
    QAction* m_uncheckSelection = nullptr;
    QAction* m_checkGroups = nullptr;
    QAction* m_uncheckGroups = nullptr;
    QAction* m_checkAll = nullptr;
    QAction* m_uncheckAll = nullptr;
    QAction* m_bestSeparator = nullptr;
    QAction* m_checkBest = nullptr;
};

} // namespace sq
