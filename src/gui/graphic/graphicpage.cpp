/*
 * Shows a query picker above a GraphicView. refresh takes a table and an optional current row and
 * rebuilds the list of query texts. It picks the current row's query when that query is listed,
 * else the first. It fills the combo box with signals blocked and draws the chosen query once.
 * Later combo changes redraw through showQueryAt. The page keeps the table pointer and the
 * untrimmed query texts, and uses both until the next refresh.
 */
#include "gui/graphic/graphicpage.h"

#include "core/grid/gridtable.h"
#include "gui/graphic/graphicview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace sq {

GraphicPage::GraphicPage(QWidget* parent) : QWidget(parent)
{
    createLayout();
    // Connected after createLayout, because that is where m_queries is created.
    connect(m_queries, &QComboBox::currentIndexChanged, this, &GraphicPage::showQueryAt);
}

GraphicPage::~GraphicPage() = default;

void GraphicPage::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Query:"), this);
    m_queries = new QComboBox(this);
    m_queries->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_queries->setMinimumContentsLength(40);
    label->setBuddy(m_queries);
    bar->addWidget(label);
    bar->addWidget(m_queries, 1);
    layout->addLayout(bar);
    m_view = new GraphicView(this);
    layout->addWidget(m_view, 1);
}

void GraphicPage::refresh(const GridTable* table, std::optional<RowId> currentRow)
{
    m_table = table;
    m_queryTexts = table != nullptr ? GraphicLayout::queriesOf(*table) : std::vector<std::string>{};
    // -1 when there are no queries; showQueryAt then clears the view.
    int chosen = m_queryTexts.empty() ? -1 : 0;
    if (table != nullptr) {
        // The row must be in range and not hidden; otherwise the first query stays chosen.
        if (currentRow && *currentRow < table->rowCount() && !table->isHidden(*currentRow)) {
            const std::string_view query = GraphicLayout::queryOfRow(*table, *currentRow);
            const auto at = std::find(m_queryTexts.begin(), m_queryTexts.end(), query);
            if (at != m_queryTexts.end())
                chosen = static_cast<int>(at - m_queryTexts.begin());
        }
    }
    {
        // Blocking stops clear and setCurrentIndex from each calling showQueryAt, so the view is
        // drawn once below.
        const QSignalBlocker blocker(m_queries);
        m_queries->clear();
        QStringList items;
        items.reserve(static_cast<qsizetype>(m_queryTexts.size()));
        for (const std::string& query : m_queryTexts)
            items << QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())).trimmed();
        m_queries->addItems(items);
        m_queries->setCurrentIndex(chosen);
    }
    showQueryAt(chosen);
}

void GraphicPage::showQueryAt(int index)
{
    // A null table, -1 from an empty combo, or an index beyond the list clears the view.
    if (m_table == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_queryTexts.size()) {
        m_view->clear();
        return;
    }
    m_view->showQuery(m_table, m_queryTexts[static_cast<std::size_t>(index)]);
}

std::string GraphicPage::currentQuery() const
{
    // Gives the stored, untrimmed text at the combo's index, or an empty string when nothing is
    // chosen.
    const int index = m_queries->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < m_queryTexts.size()
               ? m_queryTexts[static_cast<std::size_t>(index)]
               : std::string();
}

} // namespace sq
