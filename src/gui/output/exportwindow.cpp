// ExportWindow: the pages and controls, the opening steps for a grid or a rich-text box, the type
// lists' default extensions and dialog filters, and closing.

#include "gui/output/exportwindow.h"

#include "core/grid/gridtable.h"
#include "core/grid/gridtexts.h"
#include "gui/common/remembered.h"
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

// Points at the open export window. As a QPointer it turns null once that window is destroyed,
// which is how instance() lets ShowExportWindow open a new one.
QPointer<ExportWindow> g_instance;

// The order of these items is the TableFormat order that exportTable relies on, and it matches
// TableFilters item for item. The remembered type index is bounded by this list. The bracketed
// part of each item gives its default extension.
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

// Each entry is a label and a pattern joined by '|', in TableTypes order, so one index picks both
// the type and its dialog filter.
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

// Index 0, rich text, is the default and is the index exportDocument checks for.
const QStringList DocumentTypes{QStringLiteral("Rich Text Format  [.rtf]"),
                                QStringLiteral("ASCII format  [.txt]")};

const QStringList DocumentFilters{QStringLiteral("Rich Text Format (*.rtf)|*.rtf"),
                                  QStringLiteral("ASCII format (*.txt)|*.txt")};

// Index 1, SVG, is the one exportImage checks for; any other index writes PNG.
const QStringList ImageTypes{QStringLiteral("Portable Network Graphics format  [.png]"),
                             QStringLiteral("Scalable Vector Graphics format  [.svg]")};

const QStringList ImageFilters{QStringLiteral("Portable Network Graphics format (*.png)|*.png"),
                               QStringLiteral("Scalable Vector Graphics format (*.svg)|*.svg")};

// Its leading '|' lets it be appended straight to one filter entry as a second label and pattern
// pair.
const QString AnyFilter = QStringLiteral("|Any (*.*)|*.*");

// Sets the object name and hands the label back, so it can wrap a new QLabel in one expression.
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
    // The panel takes all spare height (stretch 1), and the stretch added before the buttons
    // pushes them to the right.
    layout->addWidget(panel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    return page;
}

// Buttons get the window as parent and a minimum width of 75; pageWith's layout then places them
// on their page.
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setMinimumWidth(75);
    return pushButton;
}

QString captionOf(const GridTable& table, int column)
{
    // Columns past the table's end give an empty caption. For a table with only columns 0 and 1,
    // the example header reads ">[x]___[]___[]".
    return column < table.columnCount() ? fromReportBytes(table.caption(column)) : QString();
}

} // namespace

// The flags make a fixed-size dialog with a title bar and close button that stays above other
// windows.
ExportWindow::ExportWindow(QWidget* source, int mode, QWidget* parent)
    : ChildWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_source(source)
{
    // Registered first, so instance() sees this window from construction on.
    g_instance = this;
    setObjectName(QStringLiteral("exportWindow"));
    // Closing deletes the window, which quits runModal's loop and nulls g_instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Export"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Layout comes before signals because connectSignals uses the controls that createLayout
    // makes.
    createLayout();
    connectSignals();
    // All four tabs start hidden. Only those that fit the source are shown: two for a grid, and
    // one for a text box or a graphic.
    for (int page = 0; page < m_pages->count(); ++page)
        m_pages->setTabVisible(page, false);
    if (auto* grid = qobject_cast<ResultsGrid*>(source))
        openForGrid(grid);
    else if (qobject_cast<QTextEdit*>(source))
        m_pages->setTabVisible(DocumentPage, true);
    else if (qobject_cast<GraphicView*>(source))
        m_pages->setTabVisible(ImagePage, true);
    // The tabs were added as Table, Sequences, Document, Image, so modes 1 to 4 select them in
    // that order.
    m_pages->setCurrentIndex(mode - 1);
    // The window is locked to its size hint.
    setFixedSize(sizeHint());
}

ExportWindow::~ExportWindow() = default;

ExportWindow* ExportWindow::instance()
{
    return g_instance.data();
}

QString ExportWindow::extensionOf(const QString& itemText)
{
    // Takes three characters after the first dot. "ASCII format  [.txt]" gives "txt", "HyperText
    // Markup Language format  [.html]" gives "htm", and text without a dot gives an empty string.
    const qsizetype dot = itemText.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : itemText.mid(dot + 1, 3);
}

QString ExportWindow::tableExtension(int item)
{
    // value() turns an index outside the list into an empty text, and so into an empty extension.
    const QString text = TableTypes.value(item);
    if (item < FirstWholeExtensionItem)
        return extensionOf(text);
    // From item 7 on, the whole text between "[." and "]" is taken, so "[.xlsx]" gives "xlsx".
    // Without both marks it falls back to the first-dot rule.
    const qsizetype start = text.indexOf(QStringLiteral("[."));
    const qsizetype end = text.indexOf(QLatin1Char(']'), start);
    return start < 0 || end < 0 ? extensionOf(text) : text.mid(start + 2, end - start - 2);
}

void ExportWindow::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addTab(createTablePage(), QStringLiteral("Table"));
    m_pages->addTab(createSequencesPage(), QStringLiteral("Sequences"));
    m_pages->addTab(createDocumentPage(), QStringLiteral("Document"));
    m_pages->addTab(createImagePage(), QStringLiteral("Image"));
    layout->addWidget(m_pages);
}

QWidget* ExportWindow::createTablePage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    m_tableTypeList = new QComboBox(panel);
    m_tableTypeList->setObjectName(QStringLiteral("tableTypeList"));
    m_tableTypeList->addItems(TableTypes);
    // Starts from the type that finish stored after the last completed export; the last two
    // arguments are the list's first and last index.
    m_tableTypeList->setCurrentIndex(
        rememberedNumber(TableTypeKey, 3, 0, static_cast<int>(TableTypes.size()) - 1));
    m_tableFile = new FileSaveEdit(panel);
    m_tableFile->setObjectName(QStringLiteral("tableFile"));
    // Set here because the index change above happens before connectSignals, so onTableTypeChanged
    // does not run for it.
    m_tableFile->setDefaultExtension(tableExtension(m_tableTypeList->currentIndex()));
    m_tableCheckedOnly = new QCheckBox(QStringLiteral("Export only checked records"), panel);
    m_tableCheckedOnly->setObjectName(QStringLiteral("tableCheckedOnly"));
    // On by default; showCheckedCounts turns it off and disables it when the checked count is 0.
    m_tableCheckedOnly->setChecked(true);
    grid->addWidget(new QLabel(QStringLiteral("Choose the type:"), panel), 0, 0);
    grid->addWidget(m_tableTypeList, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Choose the filename:"), panel), 1, 0);
    grid->addWidget(m_tableFile, 1, 1);
    grid->addWidget(m_tableCheckedOnly, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 280);
    m_tableExportButton = button(QStringLiteral("Export"), "tableExportButton", this);
    m_tableCancelButton = button(QStringLiteral("Cancel"), "tableCancelButton", this);
    return pageWith(panel, m_tableExportButton, m_tableCancelButton);
}

QWidget* ExportWindow::createSequencesPage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    // The sequence page's controls are kept as members so that showNoSequencePage can hide them.
    m_columnLabel = named(new QLabel(QStringLiteral("Choose the column:"), panel), "columnLabel");
    m_sequenceColumnList = new QComboBox(panel);
    m_sequenceColumnList->setObjectName(QStringLiteral("sequenceColumnList"));
    m_exampleHeader = named(new QLabel(panel), "exampleHeader");
    m_exampleHeader->setAlignment(Qt::AlignCenter);
    m_fastaNote =
        named(new QLabel(QStringLiteral(
                             "FASTA format: headers will consist of the combination of the first 3 columns."),
                         panel),
              "fastaNote");
    m_fastaNote->setWordWrap(true);
    m_noSequenceNote = named(new QLabel(QStringLiteral("No sequence found"), panel), "noSequenceNote");
    m_noSequenceNote->setAlignment(Qt::AlignCenter);
    // Shown only by showNoSequencePage.
    m_noSequenceNote->hide();
    m_sequenceFileLabel =
        named(new QLabel(QStringLiteral("Choose the filename:"), panel), "sequenceFileLabel");
    m_sequenceFile = new FileSaveEdit(panel);
    m_sequenceFile->setObjectName(QStringLiteral("sequenceFile"));
    // This page has a single output type, so its extension and its filter (text files plus Any)
    // are fixed.
    m_sequenceFile->setDefaultExtension(QStringLiteral("txt"));
    m_sequenceFile->setFilters(
        FileSaveEdit::dialogFilters(QStringLiteral("ASCII format (*.txt)|*.txt") + AnyFilter));
    m_sequenceCheckedOnly = new QCheckBox(QStringLiteral("Export only checked records"), panel);
    m_sequenceCheckedOnly->setObjectName(QStringLiteral("sequenceCheckedOnly"));
    m_sequenceCheckedOnly->setChecked(true);
    grid->addWidget(m_columnLabel, 0, 0);
    grid->addWidget(m_sequenceColumnList, 0, 1);
    grid->addWidget(m_exampleHeader, 1, 0, 1, 2);
    grid->addWidget(m_fastaNote, 2, 0, 1, 2);
    grid->addWidget(m_noSequenceNote, 3, 0, 1, 2);
    grid->addWidget(m_sequenceFileLabel, 4, 0);
    grid->addWidget(m_sequenceFile, 4, 1);
    grid->addWidget(m_sequenceCheckedOnly, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    m_sequenceExportButton = button(QStringLiteral("Export"), "sequenceExportButton", this);
    m_sequenceCancelButton = button(QStringLiteral("Cancel"), "sequenceCancelButton", this);
    return pageWith(panel, m_sequenceExportButton, m_sequenceCancelButton);
}

QWidget* ExportWindow::createDocumentPage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    m_documentTypeList = new QComboBox(panel);
    m_documentTypeList->setObjectName(QStringLiteral("documentTypeList"));
    m_documentTypeList->addItems(DocumentTypes);
    // Defaults to index 0, Rich Text Format, and is bounded by the list's first and last index.
    m_documentTypeList->setCurrentIndex(
        rememberedNumber(DocumentTypeKey, 0, 0, static_cast<int>(DocumentTypes.size()) - 1));
    m_documentNote =
        named(new QLabel(QStringLiteral("A Rich Text Format file (.RTF) can be viewed using Microsoft Word."),
                         panel),
              "documentNote");
    m_documentNote->setWordWrap(true);
    m_documentFile = new FileSaveEdit(panel);
    m_documentFile->setObjectName(QStringLiteral("documentFile"));
    m_documentFile->setDefaultExtension(QStringLiteral("rtf"));
    grid->addWidget(new QLabel(QStringLiteral("Choose the type:"), panel), 0, 0);
    grid->addWidget(m_documentTypeList, 0, 1);
    grid->addWidget(m_documentNote, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Choose the filename:"), panel), 2, 0);
    grid->addWidget(m_documentFile, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    m_documentExportButton = button(QStringLiteral("Export"), "documentExportButton", this);
    m_documentCancelButton = button(QStringLiteral("Cancel"), "documentCancelButton", this);
    return pageWith(panel, m_documentExportButton, m_documentCancelButton);
}

QWidget* ExportWindow::createImagePage()
{
    auto* panel = new QFrame;
    auto* grid = new QGridLayout(panel);
    m_imageTypeList = new QComboBox(panel);
    m_imageTypeList->setObjectName(QStringLiteral("imageTypeList"));
    m_imageTypeList->addItems(ImageTypes);
    m_imageTypeList->setCurrentIndex(
        rememberedNumber(ImageTypeKey, 0, 0, static_cast<int>(ImageTypes.size()) - 1));
    auto* note = named(new QLabel(QStringLiteral("The graphic of the query shown on the Graphic page; "
                                                 "PNG at twice screen resolution."),
                                  panel),
                       "imageNote");
    note->setWordWrap(true);
    m_imageFile = new FileSaveEdit(panel);
    m_imageFile->setObjectName(QStringLiteral("imageFile"));
    m_imageFile->setDefaultExtension(QStringLiteral("png"));
    grid->addWidget(new QLabel(QStringLiteral("Choose the type:"), panel), 0, 0);
    grid->addWidget(m_imageTypeList, 0, 1);
    grid->addWidget(note, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Choose the filename:"), panel), 2, 0);
    grid->addWidget(m_imageFile, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    m_imageExportButton = button(QStringLiteral("Export"), "imageExportButton", this);
    m_imageCancelButton = button(QStringLiteral("Cancel"), "imageCancelButton", this);
    return pageWith(panel, m_imageExportButton, m_imageCancelButton);
}

// Each export button runs its own export and every Cancel closes. Type changes reset the default
// extension, and each browse first loads the filter for the chosen type.
void ExportWindow::connectSignals()
{
    connect(m_tableExportButton, &QPushButton::clicked, this, &ExportWindow::exportTable);
    connect(m_sequenceExportButton, &QPushButton::clicked, this, &ExportWindow::exportSequences);
    connect(m_documentExportButton, &QPushButton::clicked, this, &ExportWindow::exportDocument);
    connect(m_imageExportButton, &QPushButton::clicked, this, &ExportWindow::exportImage);
    for (QPushButton* cancel :
         {m_tableCancelButton, m_sequenceCancelButton, m_documentCancelButton, m_imageCancelButton})
        connect(cancel, &QPushButton::clicked, this, &ExportWindow::onCancelClicked);
    connect(m_tableTypeList, &QComboBox::currentIndexChanged, this, &ExportWindow::onTableTypeChanged);
    connect(m_documentTypeList, &QComboBox::currentIndexChanged, this, &ExportWindow::onDocumentTypeChanged);
    // beforeBrowse is where a file edit gets its filters, so they match whatever type is selected
    // at that moment.
    connect(m_tableFile, &FileSaveEdit::beforeBrowse, this, &ExportWindow::onTableFileBeforeBrowse);
    connect(m_documentFile, &FileSaveEdit::beforeBrowse, this, &ExportWindow::onDocumentFileBeforeBrowse);
    connect(m_imageTypeList, &QComboBox::currentIndexChanged, this, &ExportWindow::onImageTypeChanged);
    connect(m_imageFile, &FileSaveEdit::beforeBrowse, this, &ExportWindow::onImageFileBeforeBrowse);
}

// A grid gets the table and sequence tabs. The example header shows the captions of columns 1 to 3
// as ">[a]___[b]___[c]", the form the FASTA note describes.
void ExportWindow::openForGrid(ResultsGrid* grid)
{
    m_pages->setTabVisible(TablePage, true);
    m_pages->setTabVisible(SequencesPage, true);
    fillSequenceColumns(grid);
    // With no sequence column, the page keeps only its note, and its Export button is turned off.
    if (m_sequenceColumnList->count() == 0)
        showNoSequencePage();
    if (const GridTable* table = grid->table()) {
        m_exampleHeader->setText(QStringLiteral(">[") + captionOf(*table, 1) + QStringLiteral("]___[") +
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
    // View column c is table column c + 1, so view column 2 is table column 3. With no current
    // cell, -1 matches no column.
    const int currentColumn = grid->currentIndex().isValid() ? grid->currentIndex().column() + 1 : -1;
    // Column 0 is never offered because the loop starts at 1.
    for (int column = 1; column < table->columnCount(); ++column) {
        if (!IsSequenceColumn(table->caption(column)))
            continue;
        m_sequenceColumnList->addItem(fromReportBytes(table->caption(column)));
        if (column == currentColumn)
            m_sequenceColumnList->setCurrentIndex(m_sequenceColumnList->count() - 1);
    }
    // When the grid's current column was not a sequence column, the first one listed is picked.
    if (m_sequenceColumnList->count() > 0 && m_sequenceColumnList->currentIndex() < 0)
        m_sequenceColumnList->setCurrentIndex(0);
}

void ExportWindow::showNoSequencePage()
{
    // Every control on the page except the note and the two buttons is hidden.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_sequenceFileLabel, m_columnLabel, m_fastaNote, m_sequenceFile,
                                         m_sequenceCheckedOnly, m_sequenceColumnList, m_exampleHeader})
        control->hide();
    m_noSequenceNote->show();
    m_sequenceExportButton->setEnabled(false);
}

void ExportWindow::showCheckedCounts(ResultsGrid* grid)
{
    const GridTable* table = grid->table();
    // Without a table both counts are 0, which also disables the boxes below.
    const std::size_t checked = table != nullptr ? table->checkedShownCount() : 0;
    const std::size_t shown = table != nullptr ? table->shownRowCount() : 0;
    // For 3 checked of 10 shown rows this reads "Export only checked records (3 of 10 records)".
    const QString caption = QStringLiteral("Export only checked records (") + QString::number(checked) +
                            QStringLiteral(" of ") + QString::number(shown) + QStringLiteral(" records)");
    for (QCheckBox* box : {m_tableCheckedOnly, m_sequenceCheckedOnly}) {
        box->setText(caption);
        // With nothing checked, both boxes are cleared and disabled, so the option cannot be
        // chosen.
        if (checked == 0) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
}

void ExportWindow::onTableTypeChanged()
{
    // tableExtension is used here because items from 7 on have four-letter extensions.
    m_tableFile->setDefaultExtension(tableExtension(m_tableTypeList->currentIndex()));
}

void ExportWindow::onDocumentTypeChanged()
{
    // extensionOf on the item text gives "rtf" or "txt".
    m_documentFile->setDefaultExtension(extensionOf(m_documentTypeList->currentText()));
}

void ExportWindow::onTableFileBeforeBrowse()
{
    // For item 1 this passes "CSV comma format (*.csv)|*.csv|Any (*.*)|*.*" to dialogFilters.
    m_tableFile->setFilters(
        FileSaveEdit::dialogFilters(TableFilters.value(m_tableTypeList->currentIndex()) + AnyFilter));
}

void ExportWindow::onDocumentFileBeforeBrowse()
{
    m_documentFile->setFilters(
        FileSaveEdit::dialogFilters(DocumentFilters.value(m_documentTypeList->currentIndex()) + AnyFilter));
}

void ExportWindow::onImageTypeChanged()
{
    // Gives "png" or "svg" from the item text.
    m_imageFile->setDefaultExtension(extensionOf(m_imageTypeList->currentText()));
}

void ExportWindow::onImageFileBeforeBrowse()
{
    m_imageFile->setFilters(
        FileSaveEdit::dialogFilters(ImageFilters.value(m_imageTypeList->currentIndex()) + AnyFilter));
}

void ExportWindow::onCancelClicked()
{
    // close sends closeEvent and, with WA_DeleteOnClose, deletes the window.
    close();
}

// An export that stopped part-way may have left the source's updates off: they come back here.
void ExportWindow::closeEvent(QCloseEvent* event)
{
    // The source is only touched while m_source still refers to a widget.
    if (m_source)
        m_source->setUpdatesEnabled(true);
    // Pending events are handled before the close goes on.
    QCoreApplication::processEvents();
    ChildWindow::closeEvent(event);
}

} // namespace sq
