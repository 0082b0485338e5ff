// The parse window's choices kept between runs: its options, conditions and cut-offs are
// stored when a parse starts and come back in the next parse window.

#include "gui/common/remembered.h"
#include "gui/parsing/parsewindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace sq {
namespace {

// Box i of m_conditions is checked when the stored text contains ConditionLetters[i], so the box
// order and the letter order must stay in step.
constexpr std::string_view ConditionLetters = "LIEF";

// Pairs a stored key with the box it restores, so the five plain boxes are handled by one loop.
struct RememberedBox
{
    std::string_view key;
    QCheckBox* box;
};

} // namespace

void ParseWindow::restoreChoices()
{
    // Each box's current state is passed as the fallback, so a key never stored leaves the box as
    // it was built.
    const RememberedBox boxes[] = {{"ParseWindow/extractAccessions", m_accessions},
                                   {"ParseWindow/multiCsv", m_multiCsv},
                                   {"ParseWindow/noRepeatedQueries", m_noRepeats},
                                   {"ParseWindow/regionalConversion", m_regional},
                                   {"ParseWindow/coverageColumns", m_coverage}};
    for (const RememberedBox& remembered : boxes)
        remembered.box->setChecked(rememberedFlag(remembered.key, remembered.box->isChecked()));
    // One flag serves the separator pair: true checks the semicolon button, false the comma
    // button.
    const bool semicolon = rememberedFlag("ParseWindow/semicolon", m_semicolon->isChecked());
    (semicolon ? m_semicolon : m_comma)->setChecked(true);
    // With nothing stored, "LIEF" checks all four conditions; a stored "IF" would check only the
    // second and fourth boxes.
    const QString conditions = rememberedText("ParseWindow/conditions", QStringLiteral("LIEF"));
    for (std::size_t i = 0; i < m_conditions.size(); ++i)
        m_conditions[i]->setChecked(conditions.contains(QLatin1Char(ConditionLetters[i])));
    m_identitiesBar->setValue(
        rememberedNumber("ParseWindow/cutoffIdentities", m_identitiesBar->value(), 0, 100));
    m_positivesBar->setValue(
        rememberedNumber("ParseWindow/cutoffPositives", m_positivesBar->value(), 0, 100));
    // The edits are filled from the sliders after setValue, so they show the value the slider
    // took.
    m_identitiesEdit->setText(QString::number(m_identitiesBar->value()));
    m_positivesEdit->setText(QString::number(m_positivesBar->value()));
    // Brings the controls that depend on the multi-CSV box in line with its restored state.
    onMultiCsvClicked();
}

void ParseWindow::rememberChoices()
{
    const ParseOptions parse = options();
    rememberFlag("ParseWindow/extractAccessions", parse.extractAccessions);
    // Any CSV mode other than None is stored as a checked multi-CSV box.
    rememberFlag("ParseWindow/multiCsv", parse.csvMode != CsvMode::None);
    rememberFlag("ParseWindow/semicolon", m_semicolon->isChecked());
    // Stored inverted: the box means no repeated queries, the option means show them.
    rememberFlag("ParseWindow/noRepeatedQueries", !parse.showRepeatedQueries);
    rememberFlag("ParseWindow/regionalConversion", parse.regionalConversion);
    rememberFlag("ParseWindow/coverageColumns", m_coverage->isChecked());
    rememberText("ParseWindow/conditions", QString::fromStdString(parse.conditions));
    rememberNumber("ParseWindow/cutoffIdentities", parse.cutoffIdentities);
    rememberNumber("ParseWindow/cutoffPositives", parse.cutoffPositives);
}

} // namespace sq
