#pragma once
// ExportWindow: the export window. It writes the view that was ActiveView when it opened to a file:
// a results grid as a table in one of seven formats ("Table") or one of its aligned-sequence
// columns as FASTA ("Sequences"), a rich-text box as RTF or plain text ("Document"), the
// graphic summary of a query as PNG or SVG ("Image"). It is modal, stays on top and exists at
// most once.

#include "core/platform/process.h"
#include "gui/common/childwindow.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace sq {

class FileSaveEdit;
class ResultsGrid;

class ExportWindow final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportWindow)

public:
    // Page numbers of the tab widget (mode - 1).
    enum Page
    {
        TablePage = 0,
        SequencesPage = 1,
        DocumentPage = 2,
        ImagePage = 3
    };

    // The opening steps for the view: the pages its kind offers, the sequence columns, the
    // checked-row counts, the page of the mode in front. The window is not shown yet.
    ExportWindow(QWidget* source, int mode, QWidget* parent = nullptr);
    ~ExportWindow() override;

    // The open export window, or nullptr.
    [[nodiscard]] static ExportWindow* instance();
    // The default extension an item of a type list gives: the three characters after its
    // first "." ("HyperText Markup Language format  [.html]" gives "htm").
    [[nodiscard]] static QString extensionOf(const QString& itemText);
    // The default extension of an item of the table type list: extensionOf for the first
    // seven; the later items (the Excel 2007 workbooks) give the whole extension between
    // "[." and "]", "xlsx".
    [[nodiscard]] static QString tableExtension(int item);
    // How exported files are opened (the desktop's default program); tests replace it.
    static void setFileOpener(std::function<LaunchResult(const std::string&)> opener);

    // Shows the window centred on the main window and runs it modally until it closes.
    void runModal();

    // Event handlers.
    void exportTable();     // "Export" on "Table"
    void exportSequences(); // "Export" on "Sequences"
    void exportDocument();  // "Export" on "Document"
    void exportImage();     // "Export" on "Image"
    void onCancelClicked(); // any "Cancel"
    void onTableTypeChanged();
    void onDocumentTypeChanged();
    void onTableFileBeforeBrowse();
    void onDocumentFileBeforeBrowse();
    void onImageTypeChanged();
    void onImageFileBeforeBrowse();

    [[nodiscard]] QTabWidget* pages() const noexcept { return m_pages; }
    [[nodiscard]] QComboBox* tableTypeList() const noexcept { return m_tableTypeList; }
    [[nodiscard]] QComboBox* sequenceColumnList() const noexcept { return m_sequenceColumnList; }
    [[nodiscard]] QComboBox* documentTypeList() const noexcept { return m_documentTypeList; }
    [[nodiscard]] FileSaveEdit* tableFile() const noexcept { return m_tableFile; }
    [[nodiscard]] FileSaveEdit* sequenceFile() const noexcept { return m_sequenceFile; }
    [[nodiscard]] FileSaveEdit* documentFile() const noexcept { return m_documentFile; }
    [[nodiscard]] QComboBox* imageTypeList() const noexcept { return m_imageTypeList; }
    [[nodiscard]] FileSaveEdit* imageFile() const noexcept { return m_imageFile; }
    [[nodiscard]] QPushButton* imageExportButton() const noexcept { return m_imageExportButton; }
    [[nodiscard]] QCheckBox* tableCheckedOnly() const noexcept { return m_tableCheckedOnly; }
    [[nodiscard]] QCheckBox* sequenceCheckedOnly() const noexcept { return m_sequenceCheckedOnly; }
    [[nodiscard]] QLabel* exampleHeader() const noexcept { return m_exampleHeader; }
    [[nodiscard]] QLabel* noSequenceNote() const noexcept { return m_noSequenceNote; }
    [[nodiscard]] QPushButton* tableExportButton() const noexcept { return m_tableExportButton; }
    [[nodiscard]] QPushButton* sequenceExportButton() const noexcept { return m_sequenceExportButton; }
    [[nodiscard]] QPushButton* documentExportButton() const noexcept { return m_documentExportButton; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Where the types of the last export are remembered.
    static constexpr std::string_view TableTypeKey = "ExportWindow/tableType";
    static constexpr std::string_view DocumentTypeKey = "ExportWindow/documentType";
    static constexpr std::string_view ImageTypeKey = "ExportWindow/imageType";

    void createLayout();
    QWidget* createTablePage();
    QWidget* createSequencesPage();
    QWidget* createDocumentPage();
    QWidget* createImagePage();
    void connectSignals();
    void openForGrid(ResultsGrid* grid);
    void fillSequenceColumns(ResultsGrid* grid);
    void showNoSequencePage();
    void showCheckedCounts(ResultsGrid* grid);

    // The first steps of every export; false when the export ends there.
    [[nodiscard]] bool checkTargetFile(const QString& fileName, const char* origin);
    void beginExport(QPushButton* button);
    void endExport(QPushButton* button);
    void finish(const QString& fileName, const std::string& note = {});

    QPointer<QWidget> m_source;

    QTabWidget* m_pages = nullptr;
    QComboBox* m_tableTypeList = nullptr;
    FileSaveEdit* m_tableFile = nullptr;
    QCheckBox* m_tableCheckedOnly = nullptr;
    QPushButton* m_tableExportButton = nullptr;
    QPushButton* m_tableCancelButton = nullptr;
    QLabel* m_columnLabel = nullptr;
    QComboBox* m_sequenceColumnList = nullptr;
    QLabel* m_exampleHeader = nullptr;
    QLabel* m_fastaNote = nullptr;
    QLabel* m_noSequenceNote = nullptr;
    QLabel* m_sequenceFileLabel = nullptr;
    FileSaveEdit* m_sequenceFile = nullptr;
    QCheckBox* m_sequenceCheckedOnly = nullptr;
    QPushButton* m_sequenceExportButton = nullptr;
    QPushButton* m_sequenceCancelButton = nullptr;
    QComboBox* m_documentTypeList = nullptr;
    QLabel* m_documentNote = nullptr;
    FileSaveEdit* m_documentFile = nullptr;
    QPushButton* m_documentExportButton = nullptr;
    QPushButton* m_documentCancelButton = nullptr;
    QComboBox* m_imageTypeList = nullptr;
    FileSaveEdit* m_imageFile = nullptr;
    QPushButton* m_imageExportButton = nullptr;
    QPushButton* m_imageCancelButton = nullptr;
};

// Opens the export window for ActiveView with the page of the mode (1 table, 2 sequences,
// 3 document, 4 image) in front and runs it modally; a rich-text box always opens on its
// document, a graphic on its image. Nothing happens without an ActiveView, for a grid in mode
// 3 or 4, or while an export window is open.
void ShowExportWindow(int mode);

// Asks whether to open the exported file and opens it with the desktop's default program. A
// note (such as cells cut to fit a format) is said with the question.
void OpenExportedFile(const QString& fileName, const std::string& note = {});

} // namespace sq
