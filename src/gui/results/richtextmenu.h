#pragma once
// The context menu of a read-only rich-text box (the Summary page and the row reports):
// "Copy to clipboard" for a selection (RTF, HTML and plain text) and "Select all".

#include <QMenu>

class QTextEdit;

namespace sq {

class RichTextMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichTextMenu)

public:
    // Attaches itself to the box as its context menu.
    RichTextMenu(QTextEdit* box, QWidget* parent);
    ~RichTextMenu() override;

    // Brings the owning window to the front and enables the copy item for a selection.
    void updateItems();
    void copySelection();
    void selectAll();

    [[nodiscard]] QAction* copyAction() const noexcept { return m_copy; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void connectSignals();

    QTextEdit* m_box;
    QAction* m_copy = nullptr;
    QAction* m_selectAll = nullptr;
};

} // namespace sq
