// ExportWindow: the pages and controls, the opening steps for a grid or a rich-text box, the type
// lists' default extensions and dialog filters, and closing.

#include "gui/output/exportwindow.h"

#include "core/grid/gridtable.h"
#include "core/grid/gridtexts.h"
#include "gui/common/textcodec.h"
#include "gui/graphic/graphicview.h"
#include "gui/output/filesaveedit.h"
#include "gui/results/gridview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace sq {
namespace {

QPointer<ExportWindow> g_instance;

const QStringList TableTypes{
    QStringLiteral("ASCII format  [.txt]"),
    QStringLiteral("CSV comma format  [.csv]"),
    QStringLiteral("CSV semi-comma format  [.csv]"),
    QStringLiteral("Excel format  [.xls]"),
    QStringLiteral("Excel Enhanced format  [.xls]"),
    QStringLiteral("Extensible Markup Language format  [.xml]"),
    QStringLiteral("HyperText Markup Language format  [.html]"),
    QStringLiteral("Excel 2007 format  [.xlsx]"),
    QStringLiteral("Excel 2007 Enhanced format  [.xlsx]"),
};

// Items from here on came after the first seven; their extension is read whole.
constexpr int FirstWholeExtensionItem = 7;

const QStringList TableFilters{
    QStringLiteral("ASCII format (*.txt)|*.txt"),
    QStringLiteral("CSV comma format (*.csv)|*.csv"),
    QStringLiteral("CSV semi-comma format (*.csv)|*.csv"),
    QStringLiteral("Excel format (*.xls)|*.xls"),
    QStringLiteral("Excel Enhanced format (*.xls)|*.xls"),
    QStringLiteral("Extensible Markup Language format (*.xml)|*.xml"),
    QStringLiteral("HyperText Markup Language format (*.html)|*.html"),
    QStringLiteral("Excel 2007 format (*.xlsx)|*.xlsx"),
    QStringLiteral("Excel 2007 Enhanced format (*.xlsx)|*.xlsx"),
};

const QStringList DocumentTypes{QStringLiteral("Rich Text Format  [.rtf]"),
                                QStringLiteral("ASCII format  [.txt]")};

const QStringList DocumentFilters{QStringLiteral("Rich Text Format (*.rtf)|*.rtf"),
                                  QStringLiteral("ASCII format (*.txt)|*.txt")};

const QStringList ImageTypes{QStringLiteral("Portable Network Graphics format  [.png]"),
                             QStringLiteral("Scalable Vector Graphics format  [.svg]")};

const QStringList ImageFilters{QStringLiteral("Portable Network Graphics format (*.png)|*.png"),
                               QStringLiteral("Scalable Vector Graphics format (*.svg)|*.svg")};

const QString AnyFilter = QStringLiteral("|Any (*.*)|*.*");

QLabel* named(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

// A page: its panel with the controls, then "Export" and "Cancel" at the bottom right.
QWidget* pageWith(QFrame* panel, QPushButton* exportButton, QPushButton* cancelButton)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    layout->addWidget(panel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    return page;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setMinimumWidth(75);
    return pushButton;
}

QString captionOf(const GridTable& table, int column)
{
    return column < table.columnCount() ? fromReportBytes(table.caption(column)) : QString();
}

} // namespace

ExportWindow::ExportWindow(QWidget* source, int mode, QWidget* parent)
    : ChildWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_source(source)
{
    g_instance = this;
    setObjectName(QStringLiteral("Export"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Export"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    createLayout();
    connectSignals();
    for (int page = 0; page < m_pageControl1->count(); ++page)
        m_pageControl1->setTabVisible(page, false);
    if (auto* grid = qobject_cast<ResultsGrid*>(source))
        openForGrid(grid);
    else if (qobject_cast<QTextEdit*>(source))
        m_pageControl1->setTabVisible(DocumentPage, true);
    else if (qobject_cast<GraphicView*>(source))
        m_pageControl1->setTabVisible(ImagePage, true);
    m_pageControl1->setCurrentIndex(mode - 1);
    setFixedSize(sizeHint());
}

ExportWindow::~ExportWindow() = default;

ExportWindow* ExportWindow::instance()
{
    return g_instance.data();
}

QString ExportWindow::extensionOf(const QString& itemText)
{
    const qsizetype dot = itemText.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : itemText.mid(dot + 1, 3);
}

QString ExportWindow::tableExtension(int item)
{
    const QString text = TableTypes.value(item);
    if (item < FirstWholeExtensionItem)
        return extensionOf(text);
    const qsizetype start = text.indexOf(QStringLiteral("[."));
    const qsizetype end = text.indexOf(QLatin1Char(']'), start);
    return start < 0 || end < 0 ? extensionOf(text) : text.mid(start + 2, end - start - 2);
}

void ExportWindow::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_pageControl1 = new QTabWidget(this);
    m_pageControl1->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl1->addTab(createTablePage(), QStringLiteral("Table"));
    m_pageControl1->addTab(createSequencesPage(), QStringLiteral("Sequences"));
    m_pageControl1->addTab(createDocumentPage(), QStringLiteral("Document"));
    m_pageControl1->addTab(createImagePage(), QStringLiteral("Image"));
    layout->addWidget(m_pageControl1);
}

QWidget* ExportWindow::createTablePage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    m_comboBox0 = new QComboBox(panel);
    m_comboBox0->setObjectName(QStringLiteral("ComboBox0"));
    m_comboBox0->addItems(TableTypes);
    m_comboBox0->setCurrentIndex(3);
    m_fileSaveEdit1 = new FileSaveEdit(panel);
    m_fileSaveEdit1->setObjectName(QStringLiteral("LMDFileSaveEdit1"));
    m_fileSaveEdit1->setDefaultExtension(tableExtension(m_comboBox0->currentIndex()));
    m_checkbox1 = new QCheckBox(QStringLiteral("Export only checked records"), panel);
    m_checkbox1->setObjectName(QStringLiteral("dxCheckbox1"));
    m_checkbox1->setChecked(true);
    grid->addWidget(new QLabel(QStringLiteral("Choose the type:"), panel), 0, 0);
    grid->addWidget(m_comboBox0, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Choose the filename:"), panel), 1, 0);
    grid->addWidget(m_fileSaveEdit1, 1, 1);
    grid->addWidget(m_checkbox1, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 280);
    m_button1 = button(QStringLiteral("Export"), "dxButton1", this);
    m_button2 = button(QStringLiteral("Cancel"), "dxButton2", this);
    return pageWith(panel, m_button1, m_button2);
}

QWidget* ExportWindow::createSequencesPage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    m_columnLabel = named(new QLabel(QStringLiteral("Choose the column:"), panel), "ColumnLabel");
    m_comboBox1 = new QComboBox(panel);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_lmdLabel1 = named(new QLabel(panel), "LMDLabel1");
    m_lmdLabel1->setAlignment(Qt::AlignCenter);
    m_staticText4 =
        named(new QLabel(QStringLiteral(
                             "FASTA format: headers will consist of the combination of the first 3 columns."),
                         panel),
              "StaticText4");
    m_staticText4->setWordWrap(true);
    m_staticText5 = named(new QLabel(QStringLiteral("No sequence found"), panel), "StaticText5");
    m_staticText5->setAlignment(Qt::AlignCenter);
    m_staticText5->hide();
    m_sequenceFileLabel = named(new QLabel(QStringLiteral("Choose the filename:"), panel), "FileLabel2");
    m_fileSaveEdit2 = new FileSaveEdit(panel);
    m_fileSaveEdit2->setObjectName(QStringLiteral("LMDFileSaveEdit2"));
    m_fileSaveEdit2->setDefaultExtension(QStringLiteral("txt"));
    m_fileSaveEdit2->setFilters(
        FileSaveEdit::dialogFilters(QStringLiteral("ASCII format (*.txt)|*.txt") + AnyFilter));
    m_checkbox2 = new QCheckBox(QStringLiteral("Export only checked records"), panel);
    m_checkbox2->setObjectName(QStringLiteral("dxCheckbox2"));
    m_checkbox2->setChecked(true);
    grid->addWidget(m_columnLabel, 0, 0);
    grid->addWidget(m_comboBox1, 0, 1);
    grid->addWidget(m_lmdLabel1, 1, 0, 1, 2);
    grid->addWidget(m_staticText4, 2, 0, 1, 2);
    grid->addWidget(m_staticText5, 3, 0, 1, 2);
    grid->addWidget(m_sequenceFileLabel, 4, 0);
    grid->addWidget(m_fileSaveEdit2, 4, 1);
    grid->addWidget(m_checkbox2, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    m_button3 = button(QStringLiteral("Export"), "dxButton3", this);
    m_button4 = button(QStringLiteral("Cancel"), "dxButton4", this);
    return pageWith(panel, m_button3, m_button4);
}

QWidget* ExportWindow::createDocumentPage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    m_comboBox2 = new QComboBox(panel);
    m_comboBox2->setObjectName(QStringLiteral("ComboBox2"));
    m_comboBox2->addItems(DocumentTypes);
    m_comboBox2->setCurrentIndex(0);
    m_staticText7 =
        named(new QLabel(QStringLiteral("A Rich Text Format file (.RTF) can be viewed using Microsoft Word."),
                         panel),
              "StaticText7");
    m_staticText7->setWordWrap(true);
    m_fileSaveEdit3 = new FileSaveEdit(panel);
    m_fileSaveEdit3->setObjectName(QStringLiteral("LMDFileSaveEdit3"));
    m_fileSaveEdit3->setDefaultExtension(QStringLiteral("rtf"));
    grid->addWidget(new QLabel(QStringLiteral("Choose the type:"), panel), 0, 0);
    grid->addWidget(m_comboBox2, 0, 1);
    grid->addWidget(m_staticText7, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Choose the filename:"), panel), 2, 0);
    grid->addWidget(m_fileSaveEdit3, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    m_button5 = button(QStringLiteral("Export"), "dxButton5", this);
    m_button6 = button(QStringLiteral("Cancel"), "dxButton6", this);
    return pageWith(panel, m_button5, m_button6);
}

QWidget* ExportWindow::createImagePage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    m_comboBox3 = new QComboBox(panel);
    m_comboBox3->setObjectName(QStringLiteral("ComboBox3"));
    m_comboBox3->addItems(ImageTypes);
    m_comboBox3->setCurrentIndex(0);
    auto* note = named(new QLabel(QStringLiteral("The graphic of the query shown on the Graphic page; "
                                                 "PNG at twice screen resolution."),
                                  panel),
                       "StaticText8");
    note->setWordWrap(true);
    m_fileSaveEdit4 = new FileSaveEdit(panel);
    m_fileSaveEdit4->setObjectName(QStringLiteral("LMDFileSaveEdit4"));
    m_fileSaveEdit4->setDefaultExtension(QStringLiteral("png"));
    grid->addWidget(new QLabel(QStringLiteral("Choose the type:"), panel), 0, 0);
    grid->addWidget(m_comboBox3, 0, 1);
    grid->addWidget(note, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Choose the filename:"), panel), 2, 0);
    grid->addWidget(m_fileSaveEdit4, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    m_button7 = button(QStringLiteral("Export"), "dxButton7", this);
    m_button8 = button(QStringLiteral("Cancel"), "dxButton8", this);
    return pageWith(panel, m_button7, m_button8);
}

void ExportWindow::connectSignals()
{
    connect(m_button1, &QPushButton::clicked, this, &ExportWindow::dxButton1Click);
    connect(m_button3, &QPushButton::clicked, this, &ExportWindow::dxButton3Click);
    connect(m_button5, &QPushButton::clicked, this, &ExportWindow::dxButton5Click);
    connect(m_button7, &QPushButton::clicked, this, &ExportWindow::dxButton7Click);
    for (QPushButton* cancel : {m_button2, m_button4, m_button6, m_button8})
        connect(cancel, &QPushButton::clicked, this, &ExportWindow::dxButton2Click);
    connect(m_comboBox0, &QComboBox::currentIndexChanged, this, &ExportWindow::ComboBox0Change);
    connect(m_comboBox2, &QComboBox::currentIndexChanged, this, &ExportWindow::ComboBox2Change);
    connect(m_fileSaveEdit1, &FileSaveEdit::beforeBrowse, this, &ExportWindow::LMDFileSaveEdit1BeforeBrowse);
    connect(m_fileSaveEdit3, &FileSaveEdit::beforeBrowse, this, &ExportWindow::LMDFileSaveEdit3BeforeBrowse);
    connect(m_comboBox3, &QComboBox::currentIndexChanged, this, &ExportWindow::ComboBox3Change);
    connect(m_fileSaveEdit4, &FileSaveEdit::beforeBrowse, this, &ExportWindow::LMDFileSaveEdit4BeforeBrowse);
}

void ExportWindow::openForGrid(ResultsGrid* grid)
{
    m_pageControl1->setTabVisible(TablePage, true);
    m_pageControl1->setTabVisible(SequencesPage, true);
    fillSequenceColumns(grid);
    if (m_comboBox1->count() == 0)
        showNoSequencePage();
    if (const GridTable* table = grid->table()) {
        m_lmdLabel1->setText(QStringLiteral(">[") + captionOf(*table, 1) + QStringLiteral("]___[") +
                             captionOf(*table, 2) + QStringLiteral("]___[") + captionOf(*table, 3) +
                             QLatin1Char(']'));
    }
    showCheckedCounts(grid);
}

// The data columns whose caption contains "Aligned Sequence", in display order; the grid's
// current column is selected when it is one of them.
void ExportWindow::fillSequenceColumns(ResultsGrid* grid)
{
    const GridTable* table = grid->table();
    if (table == nullptr)
        return;
    const int currentColumn = grid->currentIndex().isValid() ? grid->currentIndex().column() + 1 : -1;
    for (int column = 1; column < table->columnCount(); ++column) {
        if (!IsSequenceColumn(table->caption(column)))
            continue;
        m_comboBox1->addItem(fromReportBytes(table->caption(column)));
        if (column == currentColumn)
            m_comboBox1->setCurrentIndex(m_comboBox1->count() - 1);
    }
    if (m_comboBox1->count() > 0 && m_comboBox1->currentIndex() < 0)
        m_comboBox1->setCurrentIndex(0);
}

void ExportWindow::showNoSequencePage()
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_sequenceFileLabel, m_columnLabel, m_staticText4, m_fileSaveEdit2,
                                         m_checkbox2, m_comboBox1, m_lmdLabel1})
        control->hide();
    m_staticText5->show();
    m_button3->setEnabled(false);
}

void ExportWindow::showCheckedCounts(ResultsGrid* grid)
{
    const GridTable* table = grid->table();
    const std::size_t checked = table != nullptr ? table->checkedShownCount() : 0;
    const std::size_t shown = table != nullptr ? table->shownRowCount() : 0;
    const QString caption = QStringLiteral("Export only checked records (") + QString::number(checked) +
                            QStringLiteral(" of ") + QString::number(shown) + QStringLiteral(" records)");
    for (QCheckBox* box : {m_checkbox1, m_checkbox2}) {
        box->setText(caption);
        if (checked == 0) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
}

void ExportWindow::ComboBox0Change()
{
    m_fileSaveEdit1->setDefaultExtension(tableExtension(m_comboBox0->currentIndex()));
}

void ExportWindow::ComboBox2Change()
{
    m_fileSaveEdit3->setDefaultExtension(extensionOf(m_comboBox2->currentText()));
}

void ExportWindow::LMDFileSaveEdit1BeforeBrowse()
{
    m_fileSaveEdit1->setFilters(
        FileSaveEdit::dialogFilters(TableFilters.value(m_comboBox0->currentIndex()) + AnyFilter));
}

void ExportWindow::LMDFileSaveEdit3BeforeBrowse()
{
    m_fileSaveEdit3->setFilters(
        FileSaveEdit::dialogFilters(DocumentFilters.value(m_comboBox2->currentIndex()) + AnyFilter));
}

void ExportWindow::ComboBox3Change()
{
    m_fileSaveEdit4->setDefaultExtension(extensionOf(m_comboBox3->currentText()));
}

void ExportWindow::LMDFileSaveEdit4BeforeBrowse()
{
    m_fileSaveEdit4->setFilters(
        FileSaveEdit::dialogFilters(ImageFilters.value(m_comboBox3->currentIndex()) + AnyFilter));
}

void ExportWindow::dxButton2Click()
{
    close();
}

// An export that stopped part-way may have left the source's updates off: they come back here.
void ExportWindow::closeEvent(QCloseEvent* event)
{
    if (m_source)
        m_source->setUpdatesEnabled(true);
    QCoreApplication::processEvents();
    ChildWindow::closeEvent(event);
}

} // namespace sq
