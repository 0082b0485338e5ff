#pragma once
// A file-name box with a browse button that opens a save dialog. The dialog offers the box's
// filters and adds the default extension to a name typed without one; it does not ask about
// overwriting (the export asks itself).

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace sq {

class FileSaveEdit final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileSaveEdit)

public:
    explicit FileSaveEdit(QWidget* parent = nullptr);
    ~FileSaveEdit() override;

    // A filter written as "Description (*.x)|*.x|Any (*.*)|*.*" as Qt's save dialog reads it:
    // one "Description (patterns)" entry per pair, where "*.*" becomes "*" so that names
    // without a dot can be picked.
    [[nodiscard]] static QStringList dialogFilters(const QString& pairs);

    [[nodiscard]] QString fileName() const;
    void setFileName(const QString& name);
    [[nodiscard]] const QString& defaultExtension() const noexcept { return m_defaultExtension; }
    void setDefaultExtension(const QString& extension);
    [[nodiscard]] const QStringList& filters() const noexcept { return m_filters; }
    void setFilters(const QStringList& filters);
    [[nodiscard]] QLineEdit* edit() const noexcept { return m_edit; }
    [[nodiscard]] QToolButton* browseButton() const noexcept { return m_browse; }

    // Announces the browse (so the owner can set the filters), then runs the save dialog.
    void browse();

signals:
    void beforeBrowse();

private:
    QLineEdit* m_edit;
    QToolButton* m_browse;
    QString m_defaultExtension;
    QStringList m_filters;
};

} // namespace sq
