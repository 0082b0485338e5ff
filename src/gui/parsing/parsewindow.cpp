/*
 * The window in which the user names a BLAST report and sets the parse options. One open window is
 * tracked through a QPointer that instance() reads and closeEvent clears. Each cut-off has a
 * slider and an edit box kept in step: moving the slider rewrites the box, and key releases and
 * focus loss seen by the event filter correct the box and move the slider. Parse remembers the
 * choices and freezes the window. When needed, it first clears earlier CSV files or makes a text
 * copy of an HTML report. It then runs the parser with a progress bar and a table builder, and
 * either opens the results window or offers the CSV folder.
 */
#include "gui/parsing/parsewindow.h"

#include "core/base/apptables.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/textutil.h"
#include "core/parser/csvfileset.h"
#include "core/parser/htmlreport.h"
#include "core/parser/htmltextcopy.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "core/parser/xmlreport.h"
#include "core/platform/process.h"
#include "gui/common/mainservices.h"
#include "gui/common/remembered.h"
#include "gui/common/shellicons.h"
#include "gui/common/textcodec.h"
#include "gui/parsing/checkeditvalue.h"
#include "gui/parsing/parseprogressbar.h"
#include "gui/results/tableloader.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace sq {
namespace {

// The origin named in every error message this file shows.
constexpr auto Origin = "onParseClicked (gui/parsing/parsewindow.cpp)";
constexpr int MinimumWidth = 400;

// The QPointer becomes null by itself when the window is destroyed, and closeEvent clears it
// earlier, so instance() never returns a destroyed window.
QPointer<ParseWindow>& theWindow()
{
    static QPointer<ParseWindow> window;
    return window;
}

QCheckBox* checkBox(const QString& caption, const QString& hint, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setToolTip(hint);
    box->setChecked(checked);
    return box;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The cut-off of an edit box: its number with the fraction cut off, 0 when it holds none,
// kept within 0 to 100.
std::uint8_t cutoffOf(const QLineEdit* edit)
{
    // "72.9" gives 72, "150" gives 100, "-3" gives 0, and text that is no number gives 0. A
    // non-finite value is turned away before the clamp and cast, since std::clamp lets NaN through
    // and the cast needs a value in range.
    const std::optional<double> value = ReadFloat(toReportBytes(edit->text()), RegionalFormats.ProgramFormat);
    if (!value || !std::isfinite(*value))
        return 0;
    return static_cast<std::uint8_t>(std::clamp(std::trunc(*value), 0.0, 100.0));
}

} // namespace

ParseWindow::ParseWindow(QWidget* parent) : ChildWindow(parent)
{
    // Registered first, so instance() and the createParseWindow hook find this window from here
    // on.
    theWindow() = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Parse Blast output"));
    setWindowIcon(shellIcon(ShellIcon::Parse));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    createActions();
    createLayout();
    connectSignals();
    restoreChoices();
    // While the window is open, the main Parse command stays disabled and the window's entry is
    // updated with 1; closeEvent reverses both, using 2.
    FreezeWindow(this);
    SetParseCommandEnabled(false);
    UpdateWindowEntry(this, windowTitle(), 1, windowIcon());
    UnfreezeWindow(this);
}

ParseWindow::~ParseWindow() = default;

ParseWindow* ParseWindow::instance()
{
    return theWindow().data();
}

std::string ParseWindow::NewTemporaryFileName()
{
    // Two clock-seeded draws from 0 to 99999 are joined as decimal text: 42 and 7 give "427.txt"
    // in the temporary folder.
    std::mt19937 random(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> number(0, 99999);
    const int first = number(random);
    const int second = number(random);
    return TempFolderPath() + std::to_string(first) + std::to_string(second) + ".txt";
}

void ParseWindow::createActions()
{
}

QWidget* ParseWindow::createFilePanel()
{
    auto* panel = new QGroupBox(this);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(
        new QLabel(QStringLiteral("Specify the Blast output text file.  (Dos/Unix allowed)"), panel));
    auto* row = new QHBoxLayout;
    m_file = new QLineEdit(panel);
    m_browse = new QToolButton(panel);
    m_browse->setText(QStringLiteral("..."));
    row->addWidget(m_file, 1);
    row->addWidget(m_browse);
    layout->addLayout(row);
    return panel;
}

QWidget* ParseWindow::createOptionsPanel()
{
    auto* panel = new QGroupBox(this);
    auto* layout = new QGridLayout(panel);
    layout->addWidget(boldLabel(QStringLiteral("Main options:"), panel), 0, 0, 1, 3);
    // Accession extraction starts checked; the CSV separator buttons below start disabled until
    // multi CSV is chosen.
    m_accessions = checkBox(QStringLiteral("Extract Accession Numbers (if any)"),
                            QStringLiteral("Useful with NCBI databases."), true, panel);
    m_multiCsv =
        checkBox(QStringLiteral("Save output as multi CSV files"),
                 QStringLiteral("Useful when is needed to split huge parsing files that Excel can't "
                                "handle (up to: 65000 rows and 15 MB).\r\nBEWARE: no Grid window will "
                                "be generated."),
                 false, panel);
    m_comma = new QRadioButton(QStringLiteral("Type \",\""), panel);
    m_comma->setToolTip(QStringLiteral("CSV Comma format"));
    m_comma->setChecked(true);
    m_comma->setEnabled(false);
    m_semicolon = new QRadioButton(QStringLiteral("Type \";\""), panel);
    m_semicolon->setToolTip(QStringLiteral("CSV Semi-comma format"));
    m_semicolon->setEnabled(false);
    m_noRepeats = checkBox(QStringLiteral("Don't show repeated query names"),
                           QStringLiteral("Useful when esthetically suitable."), false, panel);
    m_regional =
        checkBox(QStringLiteral("Permanent convertion using 'Local Regional Settings'"),
                 QStringLiteral("The convertion speeds up the grid usage inasmuch definitively recognize "
                                "numbers and dates (e.g. grid sortings, statistics)."),
                 true, panel);
    layout->addWidget(m_accessions, 1, 0, 1, 3);
    layout->addWidget(m_multiCsv, 2, 0, 1, 3);
    layout->addWidget(m_comma, 3, 1);
    layout->addWidget(m_semicolon, 3, 2);
    layout->addWidget(m_noRepeats, 4, 0, 1, 3);
    layout->addWidget(m_regional, 5, 0, 1, 3);
    m_coverage =
        checkBox(QStringLiteral("Add query coverage columns"),
                 QStringLiteral("Two more columns: the percent of the query's length covered by each "
                                "HSP, and by all HSPs of its subject together."),
                 false, panel);
    layout->addWidget(m_coverage, 6, 0, 1, 3);
    // A narrow first column indents the two separator buttons, which sit in columns 1 and 2 under
    // the multi CSV box.
    layout->setColumnMinimumWidth(0, 20);
    return panel;
}

QWidget* ParseWindow::createCutoffRow(const QString& caption, QSlider*& bar, QLineEdit*& edit,
                                      QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setMinimumWidth(90);
    bar = new QSlider(Qt::Horizontal, row);
    bar->setRange(0, 100);
    // Slider and box both start at 60. A box of three characters holds "100" at most, and the
    // filter passes its key releases and focus loss to eventFilter.
    bar->setValue(60);
    edit = new QLineEdit(QStringLiteral("60"), row);
    edit->setMaxLength(3);
    edit->setFixedWidth(36);
    edit->installEventFilter(this);
    layout->addWidget(label);
    layout->addWidget(bar, 1);
    layout->addWidget(edit);
    layout->addWidget(new QLabel(QStringLiteral("%"), row));
    return row;
}

QWidget* ParseWindow::createConditionsPanel()
{
    auto* panel = new QGroupBox(this);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(boldLabel(QStringLiteral("Conditions:"), panel));
    auto* boxes = new QGridLayout;
    // The boxes keep the order L, I, E, F that options() turns into letters; i/2 and i%2 place
    // them two to a row.
    const std::array<std::pair<QString, QString>, 4> letters{{
        {QStringLiteral("(L) Length"), QStringLiteral("Warning on lengths mismatch")},
        {QStringLiteral("(I) Identities"), QStringLiteral("Warning on non 100% Identity")},
        {QStringLiteral("(E) E-Value"), QStringLiteral("Warning on non 0 E-Value")},
        {QStringLiteral("(F) Fragment"), QStringLiteral("Warning on fragmented alignment")},
    }};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        m_conditions[i] = checkBox(letters[i].first, letters[i].second, true, panel);
        boxes->addWidget(m_conditions[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    layout->addLayout(boxes);
    layout->addWidget(
        createCutoffRow(QStringLiteral("Cutoff Identities:"), m_identitiesBar, m_identitiesEdit, panel));
    layout->addWidget(
        createCutoffRow(QStringLiteral("Cutoff Positives:"), m_positivesBar, m_positivesEdit, panel));
    return panel;
}

void ParseWindow::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    // The window is as large as its controls need with the fonts in use, at least 400 wide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addStrut(MinimumWidth);
    layout->addWidget(createFilePanel());
    layout->addWidget(createOptionsPanel());
    layout->addWidget(createConditionsPanel());
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%p%"));
    m_progress->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_progress);
    m_parse = new QPushButton(QStringLiteral("Parse"), this);
    m_parse->setDefault(true);
    layout->addWidget(m_parse, 0, Qt::AlignHCenter);
}

void ParseWindow::connectSignals()
{
    connect(m_browse, &QToolButton::clicked, this, &ParseWindow::browseForFile);
    connect(m_multiCsv, &QCheckBox::clicked, this, &ParseWindow::onMultiCsvClicked);
    // Moving a slider rewrites its box. Editing a box moves the slider with its signals blocked,
    // so the two never feed back into each other.
    connect(m_identitiesBar, &QSlider::valueChanged, this, &ParseWindow::onIdentitiesSliderMoved);
    connect(m_positivesBar, &QSlider::valueChanged, this, &ParseWindow::onPositivesSliderMoved);
    connect(m_parse, &QPushButton::clicked, this, &ParseWindow::onParseClicked);
}

QString ParseWindow::BrowseFilter()
{
    // "*.*" would list only names with a dot; a report is often named without one.
    return QStringLiteral("BLAST reports (*.txt *.out *.bls *.blast* *.tblast* *.psiblast *.rpsblast "
                          "*.xml *.htm *.html *.htt);;"
                          "Text files (*.txt *.out *.bls *.blast* *.tblast*);;"
                          "HTML files (*.htm *.html *.htt);;XML files (*.xml);;All files (*)");
}

void ParseWindow::browseForFile()
{
    // The dialog starts in the last report folder when the box is empty, and otherwise at the file
    // named in it.
    const QString start = m_file->text().isEmpty() ? lastReportFolder() : m_file->text();
    const QString name =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open BLAST report"), start, BrowseFilter());
    if (!name.isEmpty())
        m_file->setText(name);
}

// Enter anywhere in the window is the default button "Parse".
void ParseWindow::keyPressEvent(QKeyEvent* event)
{
    // While Parse is disabled, Enter goes to the base class like any other key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_parse->isEnabled()) {
        event->accept();
        m_parse->click();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

bool ParseWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool identities = watched == m_identitiesEdit;
    if (identities || watched == m_positivesEdit) {
        // A key release corrects the box after each keystroke; focus loss writes the slider's
        // value back into it.
        if (event->type() == QEvent::KeyRelease)
            identities ? onIdentitiesKeyReleased() : onPositivesKeyReleased();
        else if (event->type() == QEvent::FocusOut)
            identities ? onIdentitiesFocusLost() : onPositivesFocusLost();
    }
    return ChildWindow::eventFilter(watched, event);
}

void ParseWindow::onMultiCsvClicked()
{
    // Coverage columns are offered only without CSV files, matching runParse, whose builder asks
    // for them only then.
    m_comma->setEnabled(m_multiCsv->isChecked());
    m_semicolon->setEnabled(m_multiCsv->isChecked());
    m_coverage->setEnabled(!m_multiCsv->isChecked());
}

namespace {

void trackToEdit(QSlider* bar, QLineEdit* edit)
{
    // An emptied box stays empty while the slider moves; focus loss fills it later.
    bar->setValue(std::clamp(bar->value(), 0, 100));
    if (!edit->text().isEmpty())
        edit->setText(QString::number(bar->value()));
}

void editToTrack(QLineEdit* edit, QSlider* bar)
{
    // CheckEditValue corrects the text first. An empty box gives toInt 0, so the slider goes to 0
    // while the box stays empty until focus loss writes "0".
    CheckEditValue(edit, 100);
    // Blocking the slider's signals keeps trackToEdit from rewriting the text under the user's
    // caret.
    const QSignalBlocker blocker(bar);
    bar->setValue(edit->text().toInt());
}

} // namespace

void ParseWindow::onIdentitiesSliderMoved()
{
    trackToEdit(m_identitiesBar, m_identitiesEdit);
}

void ParseWindow::onPositivesSliderMoved()
{
    trackToEdit(m_positivesBar, m_positivesEdit);
}

void ParseWindow::onIdentitiesKeyReleased()
{
    editToTrack(m_identitiesEdit, m_identitiesBar);
}

void ParseWindow::onPositivesKeyReleased()
{
    editToTrack(m_positivesEdit, m_positivesBar);
}

void ParseWindow::onIdentitiesFocusLost()
{
    // Whatever the user left in the box is replaced by the slider's value.
    m_identitiesEdit->setText(QString::number(m_identitiesBar->value()));
}

void ParseWindow::onPositivesFocusLost()
{
    m_positivesEdit->setText(QString::number(m_positivesBar->value()));
}

ParseOptions ParseWindow::options() const
{
    ParseOptions parse;
    parse.conditions.clear();
    // Letters follow the check boxes' order: with L and E checked the result is "LE", and with
    // none checked it is an empty string.
    const char letters[] = {'L', 'I', 'E', 'F'};
    for (std::size_t i = 0; i < m_conditions.size(); ++i) {
        if (m_conditions[i]->isChecked())
            parse.conditions += letters[i];
    }
    parse.cutoffIdentities = cutoffOf(m_identitiesEdit);
    parse.cutoffPositives = cutoffOf(m_positivesEdit);
    // There is no CSV mode unless multi CSV is checked; then the comma button decides between
    // comma and semicolon.
    parse.csvMode = !m_multiCsv->isChecked() ? CsvMode::None
                                             : (m_comma->isChecked() ? CsvMode::Comma : CsvMode::Semicolon);
    // The box reads "Don't show", so its value is inverted here.
    parse.showRepeatedQueries = !m_noRepeats->isChecked();
    parse.extractAccessions = m_accessions->isChecked();
    parse.regionalConversion = m_regional->isChecked();
    parse.cutOffReports = CutOffReports::Ask;
    return parse;
}

// Writes the text of an HTML report into a temporary file and names it in fileName. A failure
// is shown here and the parse does not start.
bool ParseWindow::convertHtml(std::string& fileName, HtmlTextCopy& textCopy)
{
    // The report's text goes to a fresh temporary name; an error is shown as message 4 with its
    // code and text.
    if (const Expected<void> written = textCopy.write(fileName, NewTemporaryFileName()); !written) {
        ShowErrorMessage(4, std::to_string(written.error().code), Origin, written.error().message);
        return false;
    }
    // From here on the parser reads the text copy, while reportName keeps the report's own name.
    fileName = textCopy.path();
    return true;
}

// The button has no use for parseNamedFile's result.
void ParseWindow::onParseClicked()
{
    (void)parseNamedFile();
}

bool ParseWindow::parseNamedFile()
{
    std::string fileName = toReportBytes(m_file->text());
    // An empty file box does nothing: the choices are not remembered and the window is not frozen.
    if (fileName.empty())
        return false;
    rememberChoices();
    rememberReportFolder(m_file->text());
    // m_parsing stays true until this function returns, on every path.
    const QScopedValueRollback<bool> parsing(m_parsing, true);
    FreezeWindow(this);
    m_progress->setValue(0);
    const ParseOptions parse = options();
    const std::string reportName = fileName;
    // An XML report is read as it is, whatever its name says.
    const bool html = IsHtmlReportName(fileName) && !IsXmlReportFile(fileName);
    HtmlTextCopy textCopy;
    // The CSV check comes first, so a user who declines to replace old CSV files gets no HTML copy
    // made; either failure unfreezes the window.
    if ((parse.csvMode != CsvMode::None && !replaceEarlierCsvFiles(reportName)) ||
        (html && !convertHtml(fileName, textCopy))) {
        UnfreezeWindow(this);
        return false;
    }
    const bool parsed = runParse(fileName, reportName, parse);
    // The temporary copy is removed whatever the parse's outcome; the report enters the recent
    // list only when it was parsed.
    textCopy.remove();
    if (parsed)
        addRecentReport(m_file->text());
    UnfreezeWindow(this);
    m_progress->setValue(0);
    // True only for a successful parse that opened a results window, not one that wrote CSV files.
    return parsed && parse.csvMode == CsvMode::None;
}

// CSV files of the report from an earlier parse would mix with the new ones: the user is
// asked once, and all of them are removed before the parse writes. False: nothing is parsed.
bool ParseWindow::replaceEarlierCsvFiles(const std::string& reportName)
{
    const std::vector<std::string> files = FindCsvFiles(reportName);
    if (files.empty())
        return true;
    // Any answer but 1 to message 39 leaves the old files in place and parses nothing.
    if (ShowErrorMessage(39, DescribeCsvFiles(files), Origin, "") != 1)
        return false;
    if (const auto removed = RemoveCsvFiles(files); !removed) {
        ShowErrorMessage(4, std::to_string(removed.error().code), Origin, removed.error().message);
        return false;
    }
    return true;
}

// An HTML report is parsed from its text copy, but its CSV files lie beside the report itself
// (the temporary folder is emptied at every start) and messages name the report.
bool ParseWindow::runParse(const std::string& fileName, const std::string& reportName,
                           const ParseOptions& parse)
{
    ParseProgressBar progress(m_progress);
    // Without CSV files the rows go into the grid's table as the parse reads them, so the
    // whole parse never stands in memory beside the table.
    ParsedTableBuilder builder(parse.extractAccessions, parse.regionalConversion,
                               parse.csvMode == CsvMode::None && m_coverage->isChecked());
    auto record = std::make_shared<ParseRecord>();
    if (!ParseReport(fileName, parse, *record, ReportNames{reportName, reportName}, &progress, &builder))
        return false;
    if (parse.csvMode == CsvMode::None) {
        // The record and the finished table pass to the results window; finish() leaves the
        // builder empty.
        LoadParsedTable(std::move(record), builder.finish(), reportName);
        return true;
    }
    offerCsvFolder(reportName);
    return true;
}

void ParseWindow::offerCsvFolder(const std::string& fileName)
{
    // Message 37 asks first; only answer 1 opens the folder.
    if (ShowErrorMessage(37, "", Origin, "") != 1)
        return;
    ChildWindow* main = MainWindowInstance();
    // The main window may be absent; when it is present, it is marked busy while the folder opens.
    if (main != nullptr)
        main->BusyChanged(1);
    // The folder is the report's absolute directory: "/data/run1.txt" gives "/data".
    const std::string folder = toReportBytes(QFileInfo(fromReportBytes(fileName)).absolutePath());
    const LaunchResult result = OpenDocument(folder);
    ReportLaunchFailure(result, "the directory " + folder, Origin, folder);
    if (main != nullptr)
        main->BusyChanged(0);
}

void ParseWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    QMdiSubWindow* frame = mdiFrame();
    // showEvent runs on every show, but the frame is styled only once, and only after it exists.
    if (frame == nullptr || m_frameStyled)
        return;
    m_frameStyled = true;
    // The flags leave out the maximize button; setting window flags hides a widget, so the frame
    // is shown again below.
    frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The layout is activated first, so sizeHint reflects the fixed-size contents, and the frame
    // is then locked to that size.
    layout()->activate();
    frame->setFixedSize(frame->sizeHint());
    frame->show();
}

void ParseWindow::closeEvent(QCloseEvent* event)
{
    // A closed window waits for its deletion; a report opened meanwhile gets a new one.
    if (theWindow() == this)
        theWindow() = nullptr;
    // Pending events run before the entry is updated with 2 and the main Parse command is enabled
    // again.
    FreezeWindow(this);
    QCoreApplication::processEvents();
    UpdateWindowEntry(this, windowTitle(), 2, windowIcon());
    SetParseCommandEnabled(true);
    UnfreezeWindow(this);
    event->accept();
}

} // namespace sq
