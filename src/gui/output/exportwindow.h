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
    // Page numbers of PageControl1 (mode - 1).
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
    void dxButton1Click(); // "Export" on "Table"
    void dxButton3Click(); // "Export" on "Sequences"
    void dxButton5Click(); // "Export" on "Document"
    void dxButton7Click(); // "Export" on "Image"
    void dxButton2Click(); // any "Cancel"
    void ComboBox0Change();
    void ComboBox2Change();
    void LMDFileSaveEdit1BeforeBrowse();
    void LMDFileSaveEdit3BeforeBrowse();
    void ComboBox3Change();
    void LMDFileSaveEdit4BeforeBrowse();

    [[nodiscard]] QTabWidget* pageControl() const noexcept { return m_pageControl1; }
    [[nodiscard]] QComboBox* typeList() const noexcept { return m_comboBox0; }
    [[nodiscard]] QComboBox* sequenceColumnList() const noexcept { return m_comboBox1; }
    [[nodiscard]] QComboBox* documentTypeList() const noexcept { return m_comboBox2; }
    [[nodiscard]] FileSaveEdit* tableFile() const noexcept { return m_fileSaveEdit1; }
    [[nodiscard]] FileSaveEdit* sequenceFile() const noexcept { return m_fileSaveEdit2; }
    [[nodiscard]] FileSaveEdit* documentFile() const noexcept { return m_fileSaveEdit3; }
    [[nodiscard]] QComboBox* imageTypeList() const noexcept { return m_comboBox3; }
    [[nodiscard]] FileSaveEdit* imageFile() const noexcept { return m_fileSaveEdit4; }
    [[nodiscard]] QPushButton* imageExportButton() const noexcept { return m_button7; }
    [[nodiscard]] QCheckBox* tableCheckedOnly() const noexcept { return m_checkbox1; }
    [[nodiscard]] QCheckBox* sequenceCheckedOnly() const noexcept { return m_checkbox2; }
    [[nodiscard]] QLabel* exampleHeader() const noexcept { return m_lmdLabel1; }
    [[nodiscard]] QLabel* noSequenceNote() const noexcept { return m_staticText5; }
    [[nodiscard]] QPushButton* tableExportButton() const noexcept { return m_button1; }
    [[nodiscard]] QPushButton* sequenceExportButton() const noexcept { return m_button3; }
    [[nodiscard]] QPushButton* documentExportButton() const noexcept { return m_button5; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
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
    [[nodiscard]] bool exportTable(const QString& fileName);
    [[nodiscard]] bool exportSequences(const QString& fileName);
    [[nodiscard]] bool exportDocument(const QString& fileName);
    void finish(const QString& fileName, const std::string& note = {});

    QPointer<QWidget> m_source;

    QTabWidget* m_pageControl1 = nullptr;
    QComboBox* m_comboBox0 = nullptr;
    FileSaveEdit* m_fileSaveEdit1 = nullptr;
    QCheckBox* m_checkbox1 = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QLabel* m_columnLabel = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QLabel* m_lmdLabel1 = nullptr;
    QLabel* m_staticText4 = nullptr;
    QLabel* m_staticText5 = nullptr;
    QLabel* m_sequenceFileLabel = nullptr;
    FileSaveEdit* m_fileSaveEdit2 = nullptr;
    QCheckBox* m_checkbox2 = nullptr;
    QPushButton* m_button3 = nullptr;
    QPushButton* m_button4 = nullptr;
    QComboBox* m_comboBox2 = nullptr;
    QLabel* m_staticText7 = nullptr;
    FileSaveEdit* m_fileSaveEdit3 = nullptr;
    QPushButton* m_button5 = nullptr;
    QPushButton* m_button6 = nullptr;
    QComboBox* m_comboBox3 = nullptr;
    FileSaveEdit* m_fileSaveEdit4 = nullptr;
    QPushButton* m_button7 = nullptr;
    QPushButton* m_button8 = nullptr;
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
