/*
 * Implements the file-name box, a line edit with a small browse button beside it. A click on the
 * button runs browse, which first emits beforeBrowse so the owner can update the filters and
 * default extension, then builds a save dialog from those two fields and writes the chosen path
 * back into the edit. dialogFilters turns a "|"-separated list of description and pattern pairs
 * into the entries the dialog reads.
 */
#include "gui/output/filesaveedit.h"

#include "gui/common/remembered.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace sq {

FileSaveEdit::FileSaveEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Browse"));
    m_browse->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    // Focus given to the widget goes to the edit, so setFocus and the tab order land on the text,
    // while the button is reached only by Tab.
    setFocusProxy(m_edit);
    connect(m_browse, &QToolButton::clicked, this, &FileSaveEdit::browse);
}

FileSaveEdit::~FileSaveEdit() = default;

QStringList FileSaveEdit::dialogFilters(const QString& pairs)
{
    // Strips a trailing bracketed pattern list from a description, so "Text (*.txt)" becomes
    // "Text" before the patterns are appended again and no doubled brackets appear.
    static const QRegularExpression patternsInBrackets(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Walks the parts in pairs, and a last part without a partner is dropped; "Text
    // (*.txt)|*.txt|Any (*.*)|*.*" gives "Text (*.txt)" and "Any (*)", and an empty string gives
    // no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(patternsInBrackets);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QString FileSaveEdit::fileName() const
{
    return m_edit->text();
}

void FileSaveEdit::setFileName(const QString& name)
{
    m_edit->setText(name);
}

void FileSaveEdit::setDefaultExtension(const QString& extension)
{
    m_defaultExtension = extension;
}

void FileSaveEdit::setFilters(const QStringList& filters)
{
    m_filters = filters;
}

void FileSaveEdit::browse()
{
    emit beforeBrowse();
    QFileDialog dialog(window(), QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(m_filters);
    dialog.setDefaultSuffix(m_defaultExtension);
    // A typed name starts the dialog on that file; otherwise it opens in the last export folder,
    // or in the dialog's own default when none is remembered.
    if (!fileName().isEmpty())
        dialog.selectFile(fileName());
    else if (const QString folder = lastExportFolder(); !folder.isEmpty())
        dialog.setDirectory(folder);
    // A cancelled dialog leaves the box unchanged.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setFileName(dialog.selectedFiles().constFirst());
}

} // namespace sq
