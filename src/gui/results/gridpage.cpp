/*
 * Builds one results page: a filter bar, a ResultsGrid over a GridModel, and a counter bar. The
 * page owns the GridTable and hands the model a raw pointer to it. User actions reach the page
 * through the signals wired in connectSignals: the filter box, the column list, the condition text
 * and Enter, the sort-and-group list, caption clicks and row-number clicks. Each action runs on
 * the table between the model's begin/end change calls, then the row-number column and the
 * counters are refitted. Long operations freeze the owning window around the work. The constructor
 * starts with an empty, captionless table until setTable supplies the loaded one.
 */
#include "gui/results/gridpage.h"

#include "core/grid/gridtable.h"
#include "core/grid/sortandgroup.h"
#include "gui/common/childwindow.h"
#include "gui/common/textcodec.h"
#include "gui/results/gridheader.h"
#include "gui/results/gridmenu.h"
#include "gui/results/gridmodel.h"
#include "gui/results/gridview.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace sq {
namespace {

// Item 0 of the filter column list; choosing it filters by check marks instead of by a column's
// values.
const QString CheckedItem = QStringLiteral("* Checked *");

// Counter labels are drawn bold and green, on the font the parent passes down.
QLabel* counterLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A column list keeps its narrow box; the list it opens drops below it, as wide as its
// longest item, so every caption reads whole and a click lands on the item under the mouse.
void fitListToItems(QComboBox* list)
{
    // The popup must be at least as wide as the box. Its width is the widest caption plus room for
    // four frame widths, a scroll bar and two average characters; for example, a 200 px caption
    // with 30 px of room gives a 230 px list under a 105 px box.
    const QFontMetrics metrics(list->view()->font());
    int widest = 0;
    for (int item = 0; item < list->count(); ++item)
        widest = std::max(widest, metrics.horizontalAdvance(list->itemText(item)));
    const int room = 4 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * metrics.averageCharWidth();
    list->view()->setMinimumWidth(std::max(list->width(), widest + room));
}

// Every list is a fixed 105 px wide. The style sheet asks for a plain list popup instead of a
// menu-like one, which is the popup setMaxVisibleItems caps at 20 rows.
QComboBox* columnList(const QString& fixedItem, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setFixedWidth(105);
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    list->setMaxVisibleItems(20);
    // The fixed item keeps index 0; setTable appends the captions of table columns 1 onward after
    // it.
    list->addItem(fixedItem);
    // The box shows the whole caption as its hint.
    QObject::connect(list, &QComboBox::currentTextChanged, list, &QWidget::setToolTip);
    list->setToolTip(fixedItem);
    return list;
}

} // namespace

// The table is created empty so that m_table is never null and hasRows answers false before
// setTable runs.
GridPage::GridPage(const QString& caption, int tabImage, ChildWindow* form, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_tabImage(tabImage), m_form(form),
      m_table(std::make_unique<GridTable>(std::vector<std::string>{}))
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The order matters: connectSignals connects to m_menu and to the widgets that createLayout
    // makes.
    createActions();
    createLayout();
    connectSignals();
}

GridPage::~GridPage()
{
    // The view is detached from the model first. m_table is a member and is destroyed before the
    // child widgets, so the view no longer refers to the model while the table it reads goes away.
    m_grid->setModel(nullptr);
}

QString GridPage::conditionHelpText()
{
    // Shown only as the tooltip of the help icon in the filter bar.
    return QStringLiteral(
        "The Condition property can contain a condition in following formats (substring filterting):\r\n"
        "\r\n"
        "1)   * , ? or _   :denote multi or single character matches\r\n"
        "2)   >, < , >=, =<   :larger than, less than, larger or equal, less or equal (the comparison "
        "depends by the type of data (numeric, date, character))\r\n"
        "3)   = , !   :equal or not equal\r\n"
        "4)   &   :logical AND\r\n"
        "5)   ^ or ;   :logical OR\r\n"
        "6)   the pattern is case-unsensitive\r\n"
        "\r\n"
        "Thus, an expression: >20 & <30 is a valid filtering expression as well as !A*");
}

void GridPage::createActions()
{
    m_menu = new GridMenu(this);
}

QWidget* GridPage::createFilterBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_filterColumns = columnList(CheckedItem, bar);
    m_condition = new QLineEdit(bar);
    m_condition->setFixedWidth(121);
    // The condition box stays disabled until a real column is chosen, in setTable or
    // onFilterColumnChanged.
    m_condition->setEnabled(false);
    m_help = new QLabel(bar);
    m_help->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
    m_help->setToolTip(conditionHelpText());
    m_applyFilter = new QCheckBox(QStringLiteral("Apply filter"), bar);
    m_sortLabel = new QLabel(QStringLiteral("Sort & Group by:"), bar);
    // Index 0 of the sort-and-group list means no grouping; groupCount reports 0 for it.
    m_groupBy = columnList(fromReportBytes(NoGroupItem), bar);
    for (QWidget* control : {static_cast<QWidget*>(m_filterColumns), static_cast<QWidget*>(m_condition),
                             static_cast<QWidget*>(m_help), static_cast<QWidget*>(m_applyFilter)})
        row->addWidget(control);
    row->addStretch(1);
    row->addWidget(m_sortLabel);
    row->addWidget(m_groupBy);
    return bar;
}

QWidget* GridPage::createCounterBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_selectedLabel = counterLabel(QStringLiteral("Selected:"), bar);
    m_groupsLabel = counterLabel(QStringLiteral("Groups count:"), bar);
    m_groupsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_groupsLabel->setMinimumWidth(137);
    row->addWidget(m_selectedLabel);
    row->addStretch(1);
    row->addWidget(m_groupsLabel);
    return bar;
}

void GridPage::createLayout()
{
    // Top to bottom: filter bar, then the grid with stretch 1 so it takes all spare height, then
    // the counter bar.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 4);
    column->addWidget(createFilterBar());
    m_grid = new ResultsGrid(this);
    // The model keeps a raw pointer to the table; setTable re-points it before the old table is
    // freed.
    m_model = new GridModel(m_table.get(), this);
    m_grid->setGridModel(m_model);
    column->addWidget(m_grid, 1);
    column->addWidget(createCounterBar());
}

void GridPage::connectSignals()
{
    connect(m_applyFilter, &QCheckBox::clicked, this, &GridPage::onApplyFilterClicked);
    // QComboBox::activated fires only on the user's choice, so the setCurrentIndex calls in
    // setTable do not start a filter or a sort.
    connect(m_filterColumns, &QComboBox::activated, this, &GridPage::onFilterColumnChanged);
    // textChanged also fires on changes made in code; the handler does nothing unless rows exist
    // and the filter is applied.
    connect(m_condition, &QLineEdit::textChanged, this, &GridPage::onConditionChanged);
    connect(m_groupBy, &QComboBox::activated, this, &GridPage::onSortGroupChanged);
    m_condition->installEventFilter(this);
    connect(m_grid, &ResultsGrid::rowCheckClicked, this, &GridPage::toggleRowCheck);
    connect(m_grid, &ResultsGrid::captionClicked, this, &GridPage::captionSort);
    connect(m_grid, &ResultsGrid::copyRequested, m_menu, &GridMenu::copySelection);
    // A double click asks the window for the report of the clicked view row and column.
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowReportRequested(this, index.row(), index.column()); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, m_menu, &GridMenu::popupAt);
    // A column may move only while the table has rows and no filter is applied; otherwise
    // ResultsGrid leaves the column order unchanged.
    m_grid->setColumnMoveGuard([this] { return hasRows() && !filterApplied(); });
}

bool GridPage::eventFilter(QObject* watched, QEvent* event)
{
    // Both Return and the keypad Enter go to onConditionKeyPressed, whose result decides whether
    // the key is consumed; other keys pass to the base filter.
    if (watched == m_condition && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return onConditionKeyPressed(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

bool GridPage::hasRows() const
{
    return m_table->rowCount() > 0;
}

bool GridPage::filterApplied() const
{
    return m_applyFilter->isChecked();
}

// Order of steps: detach the view, point the model at the new table, then let the move assignment
// free the old table, and reattach. Table column 0 gets no list entry.
void GridPage::setTable(std::unique_ptr<GridTable> table)
{
    m_grid->setModel(nullptr);
    m_model->setTable(table.get());
    m_table = std::move(table);
    m_grid->setGridModel(m_model);
    for (int column = 1; column < m_table->columnCount(); ++column) {
        const QString caption = fromReportBytes(m_table->caption(column));
        m_filterColumns->addItem(caption);
        m_groupBy->addItem(caption);
    }
    // For example, captions in columns 1 to 3 give both lists 4 items, and the filter list selects
    // item 1, which enables the condition box. A table with no column past 0 leaves the filter
    // list on the check-mark item and the condition box disabled.
    m_filterColumns->setCurrentIndex(m_filterColumns->count() > 1 ? 1 : 0);
    fitListToItems(m_filterColumns);
    fitListToItems(m_groupBy);
    m_condition->setEnabled(m_filterColumns->currentIndex() > 0);
    m_groupBy->setCurrentIndex(0);
}

// Header marking is turned off and the context menu policy set to none. The
// customContextMenuRequested connection to the menu then never fires.
void GridPage::setEmptyState()
{
    for (QWidget* control : {static_cast<QWidget*>(m_applyFilter), static_cast<QWidget*>(m_groupBy),
                             static_cast<QWidget*>(m_filterColumns), static_cast<QWidget*>(m_condition)})
        control->setEnabled(false);
    m_grid->captionHeader()->setCurrentMarking(false);
    m_grid->rowHeader()->setCurrentMarking(false);
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);
}

void GridPage::setApplyFilterQuietly(bool checked)
{
    // The box's signals are blocked while the state is set in code; callers run
    // onApplyFilterClicked themselves. repaint draws the new state at once, since the window may
    // be frozen.
    const QSignalBlocker blocker(m_applyFilter);
    m_applyFilter->setChecked(checked);
    m_applyFilter->repaint();
}

void GridPage::applyOrRemoveFilter(bool checked)
{
    // Any active filter is removed first; when checked is false, only this removal and the
    // renumbering happen.
    m_model->beginFilterChange();
    if (m_table->filterActive())
        m_table->removeFilter();
    // The check-mark item (index 0), or an empty list (-1), filters by check marks.
    if (m_filterColumns->currentIndex() <= 0) {
        if (checked)
            m_table->applyCheckedFilter();
    } else if (checked) {
        // The column is found by its caption; when no caption matches, the table's own
        // filterColumn is used.
        int column = m_table->findColumn(toReportBytes(m_filterColumns->currentText()));
        if (column < 0)
            column = m_table->filterColumn();
        QString condition = m_condition->text();
        // The help text allows '_' as a one-character wildcard; it is passed on as '?', so "A_C"
        // is sent as "A?C".
        condition.replace(QLatin1Char('_'), QLatin1Char('?'));
        m_table->applyFilter(column, toReportBytes(condition));
    }
    m_table->renumberShownRows();
    m_model->endFilterChange();
}

void GridPage::onApplyFilterClicked(bool checked)
{
    emit gridUsed(this);
    FreezeWindow(m_form);
    // Sort and group is disabled while the filter is applied.
    m_groupBy->setEnabled(!checked);
    applyOrRemoveFilter(checked);
    m_grid->fitRowNumberColumn();
    UpdateSelectedLabel();
    showGroupCount(groupCount());
    // Pending paint events run before and after unfreezing, so the new rows and counters are drawn
    // right away.
    QCoreApplication::processEvents();
    UnfreezeWindow(m_form);
    QCoreApplication::processEvents();
}

std::size_t GridPage::groupCount() const
{
    // With no grouping chosen the count is 0; otherwise it is the table's count of shown colours.
    if (m_groupBy->currentIndex() <= 0)
        return 0;
    return m_table->shownColourCount();
}

void GridPage::showGroupCount(std::size_t count)
{
    m_groupsLabel->setText(QStringLiteral("Groups count:    ") + QString::number(count));
}

void GridPage::onFilterColumnChanged()
{
    m_filterColumns->setToolTip(m_filterColumns->currentText());
    // Without rows, only the hint changes.
    if (!hasRows())
        return;
    FreezeWindow(m_form);
    // A changed column switches an applied filter off, rather than applying it again: the box is
    // unchecked quietly, then the filter is removed. The user must apply it again.
    if (filterApplied()) {
        setApplyFilterQuietly(false);
        onApplyFilterClicked(false);
    }
    m_condition->setEnabled(m_filterColumns->currentIndex() > 0);
    UnfreezeWindow(m_form);
}

void GridPage::onConditionChanged()
{
    // Editing the condition while the filter is applied switches the filter off; with no filter
    // applied the edit only changes the text.
    if (!hasRows() || !filterApplied())
        return;
    FreezeWindow(m_form);
    setApplyFilterQuietly(false);
    onApplyFilterClicked(false);
    UnfreezeWindow(m_form);
}

bool GridPage::onConditionKeyPressed(int key)
{
    // Returning false lets the key through when there are no rows. When the filter is already
    // applied, Enter is still consumed but does nothing.
    if (!hasRows() || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    if (!filterApplied()) {
        FreezeWindow(m_form);
        setApplyFilterQuietly(true);
        onApplyFilterClicked(true);
        UnfreezeWindow(m_form);
    }
    return true;
}

void GridPage::onSortGroupChanged()
{
    groupByCurrentItem(ExtraSortKeys::None);
}

void GridPage::groupByCurrentItem(ExtraSortKeys extraKeys)
{
    FreezeWindow(m_form);
    m_groupBy->setToolTip(m_groupBy->currentText());
    emit gridUsed(this);
    // The view's selection and current cell go to the table before the reorder;
    // followTableCurrentCell puts the view back on the table's current row afterwards.
    m_grid->syncSelectionToTable();
    m_model->beginOrderChange();
    // The group count shown comes from SortAndGroup's result.
    const std::size_t count = SortAndGroup(*m_table, toReportBytes(m_groupBy->currentText()), extraKeys);
    m_model->endOrderChange();
    m_grid->followTableCurrentCell();
    m_grid->fitRowNumberColumn();
    showGroupCount(count);
    QCoreApplication::processEvents();
    UnfreezeWindow(m_form);
}

bool GridPage::captionSort(int modelColumn, bool shift)
{
    // A sort is refused, returning false, when fewer than two rows are shown.
    if (!hasRows() || m_table->shownRowCount() < 2)
        return false;
    emit gridUsed(this);
    FreezeWindow(m_form);
    m_grid->syncSelectionToTable();
    m_model->beginOrderChange();
    // View columns are table columns minus one, because table column 0 has no view column; a click
    // on the first view column sorts table column 1.
    const bool sorted = m_table->captionClickSort(modelColumn + 1, shift);
    m_table->renumberShownRows();
    m_model->endOrderChange();
    m_grid->followTableCurrentCell();
    m_grid->fitRowNumberColumn();
    UnfreezeWindow(m_form);
    return sorted;
}

void GridPage::toggleRowCheck(int row)
{
    // Out-of-range rows are ignored. The shown row number is mapped to its table row through
    // shownRow before the check mark is toggled.
    if (row < 0 || static_cast<std::size_t>(row) >= m_table->shownRowCount())
        return;
    emit gridUsed(this);
    m_table->toggleChecked(m_table->shownRow(static_cast<std::size_t>(row)));
    // Only that row's number cell is announced as changed, so the header repaints it.
    emit m_model->headerDataChanged(Qt::Vertical, row, row);
    m_grid->fitRowNumberColumn();
    UpdateSelectedLabel();
}

void GridPage::checksChanged()
{
    // For check-mark changes made elsewhere, possibly across many rows: the model announces them
    // as a whole.
    m_model->rowMarksChanged();
    m_grid->fitRowNumberColumn();
    UpdateSelectedLabel();
}

void GridPage::UpdateSelectedLabel()
{
    // For example, "Selected:    3 / 10  (Filtered)" means 3 checked rows out of 10 shown.
    QString text = QStringLiteral("Selected:    ") + QString::number(m_table->checkedShownCount()) +
                   QStringLiteral(" / ") + QString::number(m_table->shownRowCount());
    if (filterApplied())
        text += QStringLiteral("  (Filtered)");
    m_selectedLabel->setText(text);
}

void GridPage::switchFilterOff()
{
    // Only the table and model change here; the Apply filter box and the counters keep their
    // state.
    if (!m_table->filterActive())
        return;
    m_model->beginFilterChange();
    m_table->removeFilter();
    m_model->endFilterChange();
}

} // namespace sq
