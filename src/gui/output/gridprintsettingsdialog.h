#pragma once
// The grid's print set-up dialog: orientation, margins in millimetres, title, the places of
// the date, time and page number, the font, borders, the repeated caption row and shrinking
// to the page width. OK stores the settings with the grid; "Preview" shows the result first.

#include "gui/output/gridprintsettings.h"

#include <QDialog>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace sq {

class GridPrintSettingsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridPrintSettingsDialog)

public:
    explicit GridPrintSettingsDialog(QAbstractItemView* grid, QWidget* parent = nullptr);

    // The settings as the controls show them.
    [[nodiscard]] GridPrintSettings settings() const;
    void accept() override;

private:
    void createLayout();
    void showSettings(const GridPrintSettings& settings);
    [[nodiscard]] QComboBox* placeBox();
    void preview();

    QAbstractItemView* m_grid;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QDoubleSpinBox* m_margins[4] = {};
    QLineEdit* m_title = nullptr;
    QComboBox* m_titlePlace = nullptr;
    QComboBox* m_datePlace = nullptr;
    QComboBox* m_timePlace = nullptr;
    QComboBox* m_pagePlace = nullptr;
    QFontComboBox* m_font = nullptr;
    QSpinBox* m_fontSize = nullptr;
    QCheckBox* m_borders = nullptr;
    QCheckBox* m_repeatCaptions = nullptr;
    QCheckBox* m_shrink = nullptr;
};

} // namespace sq
