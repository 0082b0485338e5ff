#pragma once
// RowReportWindow: the window of one row report, a read-only rich-text document of every field of a
// grid row. It publishes its document as the program's ActiveView while it is active.

#include "gui/results/rowreport.h"
#include "gui/results/viewwindow.h"

class QTextEdit;

namespace sq {

class RichTextMenu;

class RowReportWindow final : public ViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RowReportWindow)

public:
    // Writes the report of the request within the window's busy state.
    RowReportWindow(int slot, const RowReportRequest& request, QWidget* parent = nullptr);
    ~RowReportWindow() override;

    [[nodiscard]] QTextEdit* document() const noexcept { return m_box; }
    [[nodiscard]] RichTextMenu* menu() const noexcept { return m_menu; }
    // The identity that recognises the same report: results caption + " " + row key.
    [[nodiscard]] const QString& identity() const noexcept { return m_identity; }
    [[nodiscard]] int number() const noexcept { return m_number; }
    // Sets the caption from the title and the number ("  #N" from the second window on).
    void setTitle(const QString& title, int number);

    // Publishes (on) or withdraws (off) the report box as ActiveView.
    void SetActiveView(bool on) override;

protected:
    void clearSlot(int slot) override;

private:
    void createActions();
    void createLayout();
    void connectSignals();

    QString m_identity;
    int m_number = 1;
    QTextEdit* m_box = nullptr;
    RichTextMenu* m_menu = nullptr;
};

} // namespace sq
