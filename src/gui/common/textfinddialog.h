#pragma once
// The text find dialog of rich-text boxes: a modeless dialog with the text to find, the
// match-case option and the direction (down by default). Its "Find Next" asks the main
// window to search the current target box.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sq {

class TextFindDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextFindDialog)

public:
    explicit TextFindDialog(QWidget* parent);

    [[nodiscard]] QString findText() const;
    void setFindText(const QString& text);
    [[nodiscard]] bool matchCase() const;
    void setMatchCase(bool on);
    [[nodiscard]] bool searchDown() const;
    void setSearchDown(bool down);

    // Where a search starts, 1-based: down, after the selection start (one more when a
    // selection exists, so a found word is not found again); up, at the selection start.
    [[nodiscard]] static int startPosition(int selectionStart, int selectionLength, bool down);
    // Searches from a 1-based start; returns the 1-based position of the match, or 0.
    [[nodiscard]] static int search(const QString& text, const QString& what, int start, bool down,
                                    bool matchCase);

Q_SIGNALS:
    void findNext();

private:
    QLineEdit* m_findEdit;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QRadioButton* m_up;
    QRadioButton* m_down;
    QPushButton* m_findButton;
};

} // namespace sq
