/*
 * Keeps one modeless find dialog for the program and points it at one results grid at a time.
 * showFor attaches it to a grid, detachFrom lets go of a listed grid, and the Ok button runs
 * findNext. findNext hands FindInGrid the table, the text converted to report bytes, the options
 * and the previous match. The previous match is cleared on attach, on every edit of the text and
 * after a failed search. A found cell becomes the grid's current index.
 */
#include "gui/results/gridfinddialog.h"

#include "core/grid/gridtable.h"
#include "gui/common/childwindow.h"
#include "gui/common/textcodec.h"
#include "gui/results/gridview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sq {
namespace {

// A function-local static, so the pointer exists before first use; QPointer reads null once the
// dialog is destroyed, and instance() then builds a new one.
QPointer<GridFindDialog>& theDialog()
{
    static QPointer<GridFindDialog> dialog;
    return dialog;
}

// Button ids are the caption positions, and the first caption (id 0) starts checked; options()
// casts these ids to FindDirection and FindScope, so the caption order decides which value each
// button yields.
QGroupBox* radioBox(const QString& title, const QStringList& captions, QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], box);
        button->setChecked(i == 0);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

} // namespace

GridFindDialog::GridFindDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Find text"));
    setModal(false);
    createActions();
    createLayout();
    connectSignals();
}

GridFindDialog::~GridFindDialog() = default;

GridFindDialog* GridFindDialog::instance()
{
    QPointer<GridFindDialog>& dialog = theDialog();
    // Owned by the main window, so Qt destroys it with that window, and the QPointer then reads
    // null.
    if (dialog.isNull())
        dialog = new GridFindDialog(MainWindowInstance());
    return dialog.data();
}

void GridFindDialog::showFor(QAbstractItemView* grid, const QString& title)
{
    // Views that are not a ResultsGrid are ignored, and nothing is shown for them.
    auto* resultsGrid = qobject_cast<ResultsGrid*>(grid);
    if (resultsGrid == nullptr)
        return;
    GridFindDialog* dialog = instance();
    // Switching grids hides the dialog first; attach then clears the previous match and the
    // status, so no search goes on from a cell of the other grid.
    if (dialog->attachedGrid() != nullptr && dialog->attachedGrid() != resultsGrid)
        dialog->hide();
    dialog->attach(resultsGrid);
    dialog->setWindowTitle(title);
    dialog->show();
    dialog->raise();
}

void GridFindDialog::detachFrom(std::initializer_list<ResultsGrid*> grids)
{
    // Reads the pointer without instance(), so detaching never creates the dialog.
    GridFindDialog* dialog = theDialog().data();
    if (dialog == nullptr || dialog->attachedGrid() == nullptr)
        return;
    for (ResultsGrid* grid : grids) {
        // Only the attached grid counts; after that grid is found the dialog is hidden, and
        // findNext does nothing until showFor attaches another grid.
        if (grid == dialog->attachedGrid()) {
            dialog->attach(nullptr);
            dialog->hide();
            return;
        }
    }
}

void GridFindDialog::attach(ResultsGrid* grid)
{
    // A new grid, or none, makes the previous match and its status text meaningless.
    m_grid = grid;
    m_lastMatch.reset();
    m_status->clear();
}

void GridFindDialog::createActions()
{
    // The groups must exist before createLayout runs, because its radio boxes add their buttons to
    // them.
    m_direction = new QButtonGroup(this);
    m_scope = new QButtonGroup(this);
}

QWidget* GridFindDialog::createDirectionBox()
{
    return radioBox(QStringLiteral("Direction"),
                    {QStringLiteral("Forward (top to bottom)"), QStringLiteral("Forward (left to right)"),
                     QStringLiteral("Backward (bottom to top)"), QStringLiteral("Backward (right to left)")},
                    m_direction, this);
}

QWidget* GridFindDialog::createScopeBox()
{
    return radioBox(QStringLiteral("Scope"),
                    {QStringLiteral("All cells"), QStringLiteral("Current row only"),
                     QStringLiteral("Current column only")},
                    m_scope, this);
}

QWidget* GridFindDialog::createOptionsBox()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caseSensitive = new QCheckBox(QStringLiteral("&Case sensitive"), box);
    m_wholeWords = new QCheckBox(QStringLiteral("&Whole words only"), box);
    m_fromFirstChar = new QCheckBox(QStringLiteral("&Match from first char"), box);
    m_ignoreHtml = new QCheckBox(QStringLiteral("&Ignore HTML tags"), box);
    m_fixedCells = new QCheckBox(QStringLiteral("&Find in fixed cells"), box);
    m_wildcards = new QCheckBox(QStringLiteral("Match with &wildcards"), box);
    for (QCheckBox* option :
         {m_caseSensitive, m_wholeWords, m_fromFirstChar, m_ignoreHtml, m_fixedCells, m_wildcards})
        layout->addWidget(option);
    return box;
}

void GridFindDialog::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("Text to find"), this));
    m_findText = new QLineEdit(this);
    findRow->addWidget(m_findText, 1);
    layout->addLayout(findRow);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(createDirectionBox());
    boxes->addWidget(createScopeBox());
    layout->addLayout(boxes);
    layout->addWidget(createOptionsBox());
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
}

void GridFindDialog::connectSignals()
{
    connect(m_ok, &QPushButton::clicked, this, &GridFindDialog::findNext);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::hide);
    // After any edit of the text, the next Ok passes FindInGrid no previous match.
    connect(m_findText, &QLineEdit::textChanged, this, [this] { m_lastMatch.reset(); });
}

GridFindOptions GridFindDialog::options() const
{
    GridFindOptions options;
    options.direction = static_cast<FindDirection>(m_direction->checkedId());
    options.scope = static_cast<FindScope>(m_scope->checkedId());
    options.caseSensitive = m_caseSensitive->isChecked();
    options.wholeWords = m_wholeWords->isChecked();
    options.matchFromStart = m_fromFirstChar->isChecked();
    options.ignoreHtmlTags = m_ignoreHtml->isChecked();
    options.fixedCells = m_fixedCells->isChecked();
    options.wildcards = m_wildcards->isChecked();
    return options;
}

QString GridFindDialog::statusText() const
{
    return m_status->text();
}

void GridFindDialog::findNext()
{
    // Nothing is searched without a live grid, a table behind it, or a text to find.
    if (m_grid.isNull() || m_grid->table() == nullptr || m_findText->text().isEmpty())
        return;
    // Brings the table's selection in line with the grid before FindInGrid reads the table.
    m_grid->syncSelectionToTable();
    const std::optional<GridCell> found =
        FindInGrid(*m_grid->table(), toReportBytes(m_findText->text()), options(), m_lastMatch);
    if (!found) {
        // With an earlier match, a failure reports that no more occurrences exist; without one,
        // that the text was not found. In both cases the previous match is cleared, so the next Ok
        // searches without one.
        m_status->setText(m_lastMatch ? QStringLiteral("No more occurences of text ") + m_findText->text()
                                      : QStringLiteral("Could not find text"));
        m_lastMatch.reset();
        return;
    }
    m_status->clear();
    m_lastMatch = found;
    showMatch(*found);
}

void GridFindDialog::showMatch(GridCell cell)
{
    // Match cells use the table's numbering, in which row 0 and column 0 are the fixed cells;
    // model indexes are one less. A fixed-cell match is clamped to 0: for example, cell (0, 3)
    // shows model cell (0, 2).
    const int row = cell.row == 0 ? 0 : static_cast<int>(cell.row) - 1;
    const int column = cell.column == 0 ? 0 : cell.column - 1;
    const QModelIndex target = m_grid->model()->index(row, column);
    // A cell outside the model's range is not shown.
    if (!target.isValid())
        return;
    m_grid->setCurrentIndex(target);
    m_grid->scrollTo(target);
}

} // namespace sq
