// ExportWindow at work: opening and the modal run, the target-file check, the table, FASTA and
// document exports, and the question that opens the exported file.

#include "gui/output/exportwindow.h"

#include "core/base/hooks.h"
#include "core/base/messages.h"
#include "core/export/fastawriter.h"
#include "core/export/gridsource.h"
#include "core/export/tablewriters.h"
#include "core/grid/gridtable.h"
#include "core/platform/process.h"
#include "gui/common/mainservices.h"
#include "gui/common/remembered.h"
#include "gui/common/textcodec.h"
#include "gui/graphic/graphicview.h"
#include "gui/output/exportfiles.h"
#include "gui/output/filesaveedit.h"
#include "gui/output/gridexportlooks.h"
#include "gui/render/graphicfiles.h"
#include "gui/results/gridview.h"
#include "gui/results/rtfwriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace sq {
namespace {

// Each of these is passed as the origin of an error message or launch report, naming the step that
// raised it.
constexpr const char* TableOrigin = "exportTable (gui/output/exportrun.cpp)";
constexpr const char* SequencesOrigin = "exportSequences (gui/output/exportrun.cpp)";
constexpr const char* DocumentOrigin = "exportDocument (gui/output/exportrun.cpp)";
constexpr const char* ImageOrigin = "exportImage (gui/output/exportrun.cpp)";
constexpr const char* OpenOrigin = "OpenExportedFile (gui/output/exportrun.cpp)";

// A function-local static, made on first use and defaulting to OpenDocument; setFileOpener swaps
// it for every later OpenExportedFile call.
std::function<LaunchResult(const std::string&)>& fileOpener()
{
    static std::function<LaunchResult(const std::string&)> opener = [](const std::string& target) {
        return OpenDocument(target);
    };
    return opener;
}

// Said with the question to open the file when a format had to cut cell texts.
std::string cutCellsNote(std::size_t cutCells)
{
    // No cut cells adds nothing; otherwise a line break comes first, then 1 gives "(1 cell text
    // was cut…)" and 4 gives "(4 cell texts were cut…)".
    if (cutCells == 0)
        return {};
    return "\r\n(" + std::to_string(cutCells) + (cutCells == 1 ? " cell text was" : " cell texts were") +
           " cut to fit the format.)";
}

// Every paragraph on one line, each line ending with CR LF, in UTF-8.
QByteArray plainTextOf(const QTextDocument& document)
{
    // toPlainText puts a '\n' between paragraphs, which becomes CR LF below.
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter); // pictures (a row report's map) have no text
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The last line gets its CR LF too, so "a\nb" ends up as "a\r\nb\r\n".
    text += QStringLiteral("\r\n");
    return text.toUtf8();
}

std::string failureDetails(const Failure& failure)
{
    // A code of 0 has no system error text, so the message stands alone.
    if (failure.code == 0)
        return failure.message;
    return failure.message + " (" + SystemErrorText(failure.code) + ")";
}

} // namespace

void ExportWindow::setFileOpener(std::function<LaunchResult(const std::string&)> opener)
{
    fileOpener() = std::move(opener);
}

// Blocks until the window is destroyed: WA_DeleteOnClose, set in the constructor, makes closing
// delete it, and the destroyed signal quits the local loop. When a main window exists, the window
// is centred on it first.
void ExportWindow::runModal()
{
    setWindowModality(Qt::ApplicationModal);
    if (const QWidget* main = MainWindowInstance())
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    // The keyboard focus moves on once, from the type list to the file name.
    QTimer::singleShot(0, this, [this] { focusNextChild(); });
    loop.exec();
}

bool ExportWindow::checkTargetFile(const QString& fileName, const char* origin)
{
    const std::string shown = toReportBytes(fileName);
    // A file that already opens for reading brings up a message, and any answer but 1 stops the
    // export. CreateEmptyFile then creates or empties the file, and a failing errno goes into the
    // error message.
    if (CanOpenForReading(fileName) && ShowErrorMessage(11, "", origin, "Reset: " + shown) != 1)
        return false;
    if (const int error = CreateEmptyFile(fileName); error != 0) {
        ShowErrorMessage(3, std::to_string(error), origin, "Rewrite: " + shown);
        return false;
    }
    return true;
}

void ExportWindow::beginExport(QPushButton* button)
{
    FreezeWindow(this);
    button->setEnabled(false);
    // Lets the disabled button and the frozen window repaint before the export holds the event
    // loop.
    QCoreApplication::processEvents();
}

void ExportWindow::endExport(QPushButton* button)
{
    button->setEnabled(true);
    UnfreezeWindow(this);
}

void ExportWindow::finish(const QString& fileName, const std::string& note)
{
    // The next export window offers the types and the folder of this export.
    rememberNumber(TableTypeKey, m_tableTypeList->currentIndex());
    rememberNumber(DocumentTypeKey, m_documentTypeList->currentIndex());
    rememberNumber(ImageTypeKey, m_imageTypeList->currentIndex());
    rememberExportFolder(fileName);
    OpenExportedFile(fileName, note);
    // close deletes the window through WA_DeleteOnClose, which also ends runModal's loop.
    close();
}

void ExportWindow::exportTable()
{
    const QString fileName = m_tableFile->fileName();
    auto* grid = qobject_cast<ResultsGrid*>(m_source.data());
    if (fileName.isEmpty() || grid == nullptr || grid->table() == nullptr)
        return;
    if (!checkTargetFile(fileName, TableOrigin))
        return;
    // The empty file left by checkTargetFile is removed before the writer makes its own.
    DeleteFile(fileName);
    // The type list index is taken directly as the TableFormat, so TableTypes must stay in the
    // enum's order.
    const auto format = static_cast<TableFormat>(m_tableTypeList->currentIndex());
    // Grid repaints are off while its table is read, and they come back right after the write.
    grid->setUpdatesEnabled(false);
    beginExport(m_tableExportButton);
    const GridTableSource source(*grid->table(), GridExportOptions(*grid, m_tableCheckedOnly->isChecked()));
    const Expected<WriteReport> written = WriteTable(format, source, NativePath(fileName));
    endExport(m_tableExportButton);
    grid->setUpdatesEnabled(true);
    // A failed write removes whatever part of the file exists. It then reports the format's step
    // and the failure with its system text.
    if (!written) {
        DeleteFile(fileName);
        ShowErrorMessage(10, TableStepName(format), TableOrigin, failureDetails(written.error()));
        return;
    }
    finish(fileName, cutCellsNote(written.value().cutCells));
}

void ExportWindow::exportSequences()
{
    const QString fileName = m_sequenceFile->fileName();
    auto* grid = qobject_cast<ResultsGrid*>(m_source.data());
    if (fileName.isEmpty() || grid == nullptr || grid->table() == nullptr)
        return;
    // The chosen caption is looked up again in the table; any column below 1 stops before the
    // target file is checked.
    const int column = grid->table()->findColumn(toReportBytes(m_sequenceColumnList->currentText()));
    if (column < 1 || !checkTargetFile(fileName, SequencesOrigin))
        return;
    beginExport(m_sequenceExportButton);
    const Expected<std::size_t> written =
        WriteFasta(*grid->table(), column, m_sequenceCheckedOnly->isChecked(), NativePath(fileName));
    endExport(m_sequenceExportButton);
    if (!written) {
        DeleteFile(fileName);
        ShowErrorMessage(4, std::to_string(written.error().code), SequencesOrigin, written.error().message);
        return;
    }
    finish(fileName);
}

void ExportWindow::exportDocument()
{
    const QString fileName = m_documentFile->fileName();
    auto* box = qobject_cast<QTextEdit*>(m_source.data());
    if (fileName.isEmpty() || box == nullptr || !checkTargetFile(fileName, DocumentOrigin))
        return;
    DeleteFile(fileName);
    beginExport(m_documentExportButton);
    // Item 0 of DocumentTypes is Rich Text Format; any other item writes plain text.
    const bool rich = m_documentTypeList->currentIndex() == 0;
    box->setUpdatesEnabled(false);
    // The RTF writer gets the box's horizontal logical DPI along with its document.
    const QByteArray content =
        rich ? RtfWriter(*box->document(), box->logicalDpiX()).write() : plainTextOf(*box->document());
    const Expected<void> written = WriteWholeFile(fileName, content);
    box->setUpdatesEnabled(true);
    endExport(m_documentExportButton);
    if (!written) {
        // A rich-text failure names the RTF save step; a plain-text failure reports the raw error
        // code and message, as the sequence export does.
        if (rich)
            ShowErrorMessage(10, "SaveToFile.RichEdit", DocumentOrigin, failureDetails(written.error()));
        else
            ShowErrorMessage(4, std::to_string(written.error().code), DocumentOrigin,
                             written.error().message);
        return;
    }
    finish(fileName);
}

void ExportWindow::exportImage()
{
    const QString fileName = m_imageFile->fileName();
    auto* view = qobject_cast<GraphicView*>(m_source.data());
    if (fileName.isEmpty() || view == nullptr || view->table() == nullptr ||
        !checkTargetFile(fileName, ImageOrigin))
        return;
    DeleteFile(fileName);
    beginExport(m_imageExportButton);
    // Item 1 of ImageTypes is SVG; every other item writes PNG.
    const bool svg = m_imageTypeList->currentIndex() == 1;
    const QString failure = svg ? WriteGraphicSvg(*view->table(), view->layout(), fileName)
                                : WriteGraphicPng(*view->table(), view->layout(), fileName);
    endExport(m_imageExportButton);
    // The graphic writers return an empty string on success and a failure text otherwise.
    if (!failure.isEmpty()) {
        DeleteFile(fileName);
        ShowErrorMessage(10, svg ? "SaveToFile.SVG" : "SaveToFile.PNG", ImageOrigin, toReportBytes(failure));
        return;
    }
    finish(fileName);
}

void ShowExportWindow(int mode)
{
    QWidget* view = ActiveViewWidget();
    // Nothing opens without an active view, while an export window still exists, or for a mode
    // outside 1 to 4.
    if (view == nullptr || ExportWindow::instance() != nullptr || mode < 1 || mode > 4)
        return;
    const bool grid = qobject_cast<ResultsGrid*>(view) != nullptr;
    const bool graphic = qobject_cast<GraphicView*>(view) != nullptr;
    if (!grid && !graphic && qobject_cast<QTextEdit*>(view) == nullptr)
        return;
    // A grid has only the table and sequence pages, so modes 3 and 4 do nothing for it. A graphic
    // always opens on page 4 and a text box on page 3.
    if (grid && mode >= 3)
        return;
    if (graphic)
        mode = 4;
    CheckMemory();
    ChildWindow* main = MainWindowInstance();
    // The main window is marked busy only while the export window is being built.
    if (main != nullptr)
        main->BusyChanged(1);
    auto* window = new ExportWindow(view, grid || graphic ? mode : 3, main);
    if (main != nullptr)
        main->BusyChanged(0);
    window->runModal();
}

void OpenExportedFile(const QString& fileName, const std::string& note)
{
    // The note is passed as the question's text; only answer 1 opens the file.
    if (ShowErrorMessage(38, note, OpenOrigin, "") != 1)
        return;
    ChildWindow* main = MainWindowInstance();
    if (main != nullptr)
        main->BusyChanged(1);
    const std::string shown = toReportBytes(fileName);
    // The file is opened through the replaceable opener with its native path. The result then goes
    // to ReportLaunchFailure together with the readable name.
    const LaunchResult result = fileOpener()(NativePath(fileName));
    ReportLaunchFailure(result, "the file " + shown, OpenOrigin, shown);
    if (main != nullptr)
        main->BusyChanged(0);
}

} // namespace sq
