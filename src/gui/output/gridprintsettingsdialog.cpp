/*
 * Builds the print set-up form, fills it from the grid's stored settings and reads it back into a
 * GridPrintSettings. settings() starts from the stored copy, so fields that have no control pass
 * through unchanged. The font family changes only when the box shows a family other than the one
 * the stored name resolves to. OK writes the result to the grid and to the remembered settings.
 * Preview swaps the result in only while the preview dialog runs.
 */
#include "gui/output/gridprintsettingsdialog.h"

#include "gui/output/gridpreviewdialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace sq {
namespace {

// Pairs a place with the text shown for it in the place combo boxes.
struct PlaceName
{
    PagePlace place;
    const char16_t* name;
};

// One entry per PagePlace value. Each item's data is the enum's int, and selectPlace and placeOf
// match on that data rather than on the row.
constexpr std::array<PlaceName, 7> PlaceNames{{{PagePlace::None, u"None"},
                                               {PagePlace::TopLeft, u"Top left"},
                                               {PagePlace::TopCentre, u"Top center"},
                                               {PagePlace::TopRight, u"Top right"},
                                               {PagePlace::BottomLeft, u"Bottom left"},
                                               {PagePlace::BottomCentre, u"Bottom center"},
                                               {PagePlace::BottomRight, u"Bottom right"}}};

// findData gives -1 when no item carries the place's number, and std::max turns that into row 0,
// which is None.
void selectPlace(QComboBox* box, PagePlace place)
{
    box->setCurrentIndex(std::max(0, box->findData(static_cast<int>(place))));
}

// With no current item, currentData is invalid and toInt gives 0, which is PagePlace::None.
PagePlace placeOf(const QComboBox* box)
{
    return static_cast<PagePlace>(box->currentData().toInt());
}

} // namespace

GridPrintSettingsDialog::GridPrintSettingsDialog(QAbstractItemView* grid, QWidget* parent)
    : QDialog(parent), m_grid(grid)
{
    setWindowTitle(QStringLiteral("Print settings"));
    createLayout();
    // showSettings writes into the controls, so createLayout has to create them first.
    showSettings(PrintSettingsOf(grid));
}

// Each call makes a new combo owned by the dialog, listing all seven places in PlaceNames order.
QComboBox* GridPrintSettingsDialog::placeBox()
{
    auto* box = new QComboBox(this);
    for (const PlaceName& entry : PlaceNames)
        box->addItem(QString::fromUtf16(entry.name), static_cast<int>(entry.place));
    return box;
}

void GridPrintSettingsDialog::createLayout()
{
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    m_portrait = new QRadioButton(QStringLiteral("Portrait"), orientation);
    m_landscape = new QRadioButton(QStringLiteral("Landscape"), orientation);
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);

    auto* margins = new QGroupBox(QStringLiteral("Margins (mm)"), this);
    auto* marginGrid = new QGridLayout(margins);
    const std::array<QString, 4> sides{QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Right"),
                                       QStringLiteral("Bottom")};
    // Lays the margins out two per row: i / 2 is the row and (i % 2) * 2 is the label's column.
    // Left and Top share row 0, Right and Bottom share row 1, and each spin box sits in the column
    // after its label.
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(margins);
        // 0 to 100 mm with one decimal, the range rememberedMargin accepts when margins are read
        // back.
        m_margins[i]->setRange(0, 100);
        m_margins[i]->setDecimals(1);
        marginGrid->addWidget(new QLabel(sides[static_cast<std::size_t>(i)], margins), i / 2, (i % 2) * 2);
        marginGrid->addWidget(m_margins[i], i / 2, (i % 2) * 2 + 1);
    }

    auto* form = new QFormLayout;
    m_title = new QLineEdit(this);
    m_titlePlace = placeBox();
    m_datePlace = placeBox();
    m_timePlace = placeBox();
    m_pagePlace = placeBox();
    m_font = new QFontComboBox(this);
    m_fontSize = new QSpinBox(this);
    m_fontSize->setRange(4, 36);
    form->addRow(QStringLiteral("Title"), m_title);
    form->addRow(QStringLiteral("Title position"), m_titlePlace);
    form->addRow(QStringLiteral("Date (dd/mm/yyyy)"), m_datePlace);
    form->addRow(QStringLiteral("Time"), m_timePlace);
    form->addRow(QStringLiteral("Page number"), m_pagePlace);
    form->addRow(QStringLiteral("Font"), m_font);
    form->addRow(QStringLiteral("Font size"), m_fontSize);

    m_borders = new QCheckBox(QStringLiteral("Borders"), this);
    m_repeatCaptions = new QCheckBox(QStringLiteral("Repeat fixed rows on every page"), this);
    m_shrink = new QCheckBox(QStringLiteral("Shrink to fit page width"), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ActionRole keeps Preview from closing the dialog; the button only runs preview().
    auto* preview = buttons->addButton(QStringLiteral("Preview"), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(preview, &QPushButton::clicked, this, &GridPrintSettingsDialog::preview);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orientation);
    layout->addWidget(margins);
    layout->addLayout(form);
    for (QCheckBox* box : {m_borders, m_repeatCaptions, m_shrink})
        layout->addWidget(box);
    layout->addWidget(buttons);
}

// Copies the settings into the controls. Margins go in left, top, right, bottom order to match
// m_margins[0..3] and the labels. The font size is truncated to whole points, and Qt clamps any
// value outside a spin box's range.
void GridPrintSettingsDialog::showSettings(const GridPrintSettings& settings)
{
    (settings.orientation == QPageLayout::Portrait ? m_portrait : m_landscape)->setChecked(true);
    const std::array<double, 4> sides{settings.marginsMm.left(), settings.marginsMm.top(),
                                      settings.marginsMm.right(), settings.marginsMm.bottom()};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(sides[static_cast<std::size_t>(i)]);
    m_title->setText(settings.title);
    selectPlace(m_titlePlace, settings.titlePlace);
    selectPlace(m_datePlace, settings.datePlace);
    selectPlace(m_timePlace, settings.timePlace);
    selectPlace(m_pagePlace, settings.pageNumberPlace);
    // Only the family is given here; settings() compares against the family it resolves to in
    // order to tell whether the user changed the font.
    m_font->setCurrentFont(QFont(settings.fontFamily));
    m_fontSize->setValue(static_cast<int>(settings.fontPoints));
    m_borders->setChecked(settings.borders);
    m_repeatCaptions->setChecked(settings.repeatCaptionRow);
    m_shrink->setChecked(settings.shrinkToFit);
}

// Starts from a copy of the stored settings, so the date and time formats and the page separator,
// which have no control, are kept; the controls overwrite the rest.
GridPrintSettings GridPrintSettingsDialog::settings() const
{
    GridPrintSettings settings = PrintSettingsOf(m_grid);
    settings.orientation = m_portrait->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
    settings.marginsMm =
        QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    settings.title = m_title->text();
    settings.titlePlace = placeOf(m_titlePlace);
    settings.datePlace = placeOf(m_datePlace);
    settings.timePlace = placeOf(m_timePlace);
    settings.pageNumberPlace = placeOf(m_pagePlace);
    // The family the user picked; an unchanged box keeps the stored name with its fallbacks.
    if (m_font->currentFont().family() != QFontInfo(QFont(PrintSettingsOf(m_grid).fontFamily)).family())
        settings.fontFamily = m_font->currentFont().family();
    // The spin box holds whole points, so a stored 8.5 comes back as 8.
    settings.fontPoints = m_fontSize->value();
    settings.borders = m_borders->isChecked();
    settings.repeatCaptionRow = m_repeatCaptions->isChecked();
    settings.shrinkToFit = m_shrink->isChecked();
    return settings;
}

// Stores the settings with the grid first, then remembers that stored copy for later grids, and
// only then closes the dialog as accepted.
void GridPrintSettingsDialog::accept()
{
    PrintSettingsOf(m_grid) = settings();
    RememberGridPrintSettings(PrintSettingsOf(m_grid));
    QDialog::accept();
}

void GridPrintSettingsDialog::preview()
{
    // The preview shows these settings; Cancel afterwards puts the stored ones back.
    const GridPrintSettings stored = PrintSettingsOf(m_grid);
    PrintSettingsOf(m_grid) = settings();
    // exec blocks until the preview dialog closes, so the stored settings are put back only after
    // the preview has finished reading them.
    GridPreviewDialog(m_grid, this).exec();
    PrintSettingsOf(m_grid) = stored;
}

} // namespace sq
