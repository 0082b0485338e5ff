#pragma once
// ParseWindow: the parse window. The user picks a BLAST report (text or HTML), the options and the
// warning conditions, and starts the parse; a successful parse opens a results window, or in
// multi-CSV mode offers to open the folder of the CSV files. At most one exists.

#include "core/parser/parseoptions.h"
#include "gui/common/childwindow.h"

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

namespace sq {

class HtmlTextCopy;

class ParseWindow final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ParseWindow)

public:
    explicit ParseWindow(QWidget* parent = nullptr);
    ~ParseWindow() override;

    // The open parse window, or nullptr.
    [[nodiscard]] static ParseWindow* instance();
    // The name of a new temporary text file in the program's temporary folder: two random
    // numbers below 100000 written one after the other, then ".txt".
    [[nodiscard]] static std::string NewTemporaryFileName();
    // The file types of the browse dialog: every report the parser reads first, then each
    // kind, then every file.
    [[nodiscard]] static QString BrowseFilter();

    // The options the controls hold now.
    [[nodiscard]] ParseOptions options() const;

    void onMultiCsvClicked();
    void onIdentitiesSliderMoved();
    void onPositivesSliderMoved();
    void onIdentitiesKeyReleased();
    void onPositivesKeyReleased();
    void onIdentitiesFocusLost();
    void onPositivesFocusLost();
    // "Parse": parses the file named in the file box.
    void onParseClicked();
    // Parses the file named in the file box; true when a results window opened. The choices
    // are remembered for the next parse window and a parsed report joins the recent list.
    bool parseNamedFile();
    // Whether a parse of this window is running.
    [[nodiscard]] bool isParsing() const noexcept { return m_parsing; }
    // The file dialog of the "..." button, starting in the folder of the last report.
    void browseForFile();

    [[nodiscard]] QLineEdit* fileBox() const noexcept { return m_file; }
    [[nodiscard]] QCheckBox* accessionBox() const noexcept { return m_accessions; }
    [[nodiscard]] QCheckBox* multiCsvBox() const noexcept { return m_multiCsv; }
    [[nodiscard]] QRadioButton* commaButton() const noexcept { return m_comma; }
    [[nodiscard]] QRadioButton* semicolonButton() const noexcept { return m_semicolon; }
    [[nodiscard]] QCheckBox* repeatedQueriesBox() const noexcept { return m_noRepeats; }
    [[nodiscard]] QCheckBox* regionalBox() const noexcept { return m_regional; }
    [[nodiscard]] QCheckBox* coverageBox() const noexcept { return m_coverage; }
    [[nodiscard]] QCheckBox* conditionBox(int letter) const
    {
        return m_conditions.at(static_cast<std::size_t>(letter));
    }
    [[nodiscard]] QSlider* identitiesTrackBar() const noexcept { return m_identitiesBar; }
    [[nodiscard]] QSlider* positivesTrackBar() const noexcept { return m_positivesBar; }
    [[nodiscard]] QLineEdit* identitiesEdit() const noexcept { return m_identitiesEdit; }
    [[nodiscard]] QLineEdit* positivesEdit() const noexcept { return m_positivesEdit; }
    [[nodiscard]] QProgressBar* progressBar() const noexcept { return m_progress; }
    [[nodiscard]] QPushButton* parseButton() const noexcept { return m_parse; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createLayout();
    void connectSignals();
    QWidget* createFilePanel();
    QWidget* createOptionsPanel();
    QWidget* createConditionsPanel();
    QWidget* createCutoffRow(const QString& caption, QSlider*& bar, QLineEdit*& edit, QWidget* parent);
    // The choices of the last parse window, and storing those of this one.
    void restoreChoices();
    void rememberChoices();
    [[nodiscard]] bool convertHtml(std::string& fileName, HtmlTextCopy& textCopy);
    [[nodiscard]] bool replaceEarlierCsvFiles(const std::string& reportName);
    [[nodiscard]] bool runParse(const std::string& fileName, const std::string& reportName,
                                const ParseOptions& parse);
    void offerCsvFolder(const std::string& fileName);

    QLineEdit* m_file = nullptr;
    QToolButton* m_browse = nullptr;
    QCheckBox* m_accessions = nullptr;
    QCheckBox* m_multiCsv = nullptr;
    QRadioButton* m_comma = nullptr;
    QRadioButton* m_semicolon = nullptr;
    QCheckBox* m_noRepeats = nullptr;
    QCheckBox* m_regional = nullptr;
    QCheckBox* m_coverage = nullptr; // the query coverage columns (the window's table only)
    std::array<QCheckBox*, 4> m_conditions{};
    QSlider* m_identitiesBar = nullptr;
    QSlider* m_positivesBar = nullptr;
    QLineEdit* m_identitiesEdit = nullptr;
    QLineEdit* m_positivesEdit = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_parse = nullptr;
    bool m_frameStyled = false;
    bool m_parsing = false;
};

} // namespace sq
