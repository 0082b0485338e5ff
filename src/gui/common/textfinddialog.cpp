/*
 * Lays out a modeless find dialog in a grid: the find box and Find Next on the first row, the
 * options and the Direction group below, and Cancel to close. Find Next only emits findNext. The
 * caller reads the options back and uses the static startPosition and search, which work with
 * 1-based positions where 0 means no match.
 */
#include "gui/common/textfinddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sq {

TextFindDialog::TextFindDialog(QWidget* parent)
    : QDialog(parent), m_findEdit(new QLineEdit(this)),
      m_matchCase(new QCheckBox(QStringLiteral("Match &case"), this)),
      m_wholeWord(new QCheckBox(QStringLiteral("Match &whole word only"), this)),
      m_up(new QRadioButton(QStringLiteral("&Up"), this)),
      m_down(new QRadioButton(QStringLiteral("&Down"), this)),
      m_findButton(new QPushButton(QStringLiteral("&Find Next"), this))
{
    setWindowTitle(QStringLiteral("Find text"));
    setModal(false);
    // Disabled, and no getter here reads this box.
    m_wholeWord->setEnabled(false);
    m_down->setChecked(true);
    m_findButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    auto* grid = new QGridLayout(this);
    // With its edit box as buddy the label shows "&" as the mnemonic of that box.
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setObjectName(QStringLiteral("findWhatLabel"));
    findLabel->setBuddy(m_findEdit);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findEdit, 0, 1, 1, 2);
    grid->addWidget(m_findButton, 0, 3);
    grid->addWidget(m_wholeWord, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2, 2, 1);
    grid->addWidget(cancel, 1, 3);
    grid->addWidget(m_matchCase, 2, 0, 1, 2);

    connect(m_findButton, &QPushButton::clicked, this, &TextFindDialog::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString TextFindDialog::findText() const
{
    return m_findEdit->text();
}

void TextFindDialog::setFindText(const QString& text)
{
    m_findEdit->setText(text);
}

bool TextFindDialog::matchCase() const
{
    return m_matchCase->isChecked();
}

void TextFindDialog::setMatchCase(bool on)
{
    m_matchCase->setChecked(on);
}

bool TextFindDialog::searchDown() const
{
    return m_down->isChecked();
}

void TextFindDialog::setSearchDown(bool down)
{
    (down ? m_down : m_up)->setChecked(true);
}

int TextFindDialog::startPosition(int selectionStart, int selectionLength, bool down)
{
    // Selection start 5 of length 3 searching down gives 5 + 1 + 1 = 7; with no selection it gives
    // 6; searching up gives 5. Anything below 1 becomes 1.
    int start = down ? selectionStart + 1 + (selectionLength > 0 ? 1 : 0) : selectionStart;
    return start < 1 ? 1 : start;
}

int TextFindDialog::search(const QString& text, const QString& what, int start, bool down, bool matchCase)
{
    if (what.isEmpty())
        return 0;
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The 1-based start becomes Qt's 0-based index.
    const qsizetype from = start - 1;
    qsizetype found = -1;
    if (down) {
        found = text.indexOf(what, from, sensitivity);
    } else {
        // The backward search finds a match that begins at or before from: "abcabc" for "abc" from
        // start 4 (index 3) finds index 3 and returns 4.
        found = text.lastIndexOf(what, from, sensitivity);
    }
    // Forward example: "abcabc" for "bc" from start 3 finds index 4 and returns 5; no match gives
    // 0.
    return found < 0 ? 0 : static_cast<int>(found + 1);
}

} // namespace sq
