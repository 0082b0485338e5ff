#pragma once
// The values of a BLAST XML report that the parser reads, by element: the XML reader collects
// the text of these elements, the row builder turns them into rows and statistics.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

enum class XmlField : std::uint8_t
{
    Program,
    Version,
    Database,
    ReportQueryId,
    ReportQueryDef,
    ReportQueryLength,
    IterationNumber,
    QueryId,
    QueryDef,
    QueryLength,
    HitId,
    HitDef,
    HitLength,
    BitScore,
    Score,
    Expect,
    QueryFrom,
    QueryTo,
    HitFrom,
    HitTo,
    QueryFrame,
    HitFrame,
    Identity,
    Positive,
    Gaps,
    AlignLength,
    QuerySequence,
    HitSequence,
    Midline,
    DatabaseSequences,
    DatabaseLetters,
    EffectiveSpace,
    Kappa,
    Lambda,
    Entropy,
    Matrix,
    GapOpen,
    GapExtend,
    MatchScore,
    MismatchScore,
    Count
};

// The element whose text fills each field, in the order of XmlField.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(XmlField::Count)> XmlFieldElements = {
    "BlastOutput_program",
    "BlastOutput_version",
    "BlastOutput_db",
    "BlastOutput_query-ID",
    "BlastOutput_query-def",
    "BlastOutput_query-len",
    "Iteration_iter-num",
    "Iteration_query-ID",
    "Iteration_query-def",
    "Iteration_query-len",
    "Hit_id",
    "Hit_def",
    "Hit_len",
    "Hsp_bit-score",
    "Hsp_score",
    "Hsp_evalue",
    "Hsp_query-from",
    "Hsp_query-to",
    "Hsp_hit-from",
    "Hsp_hit-to",
    "Hsp_query-frame",
    "Hsp_hit-frame",
    "Hsp_identity",
    "Hsp_positive",
    "Hsp_gaps",
    "Hsp_align-len",
    "Hsp_qseq",
    "Hsp_hseq",
    "Hsp_midline",
    "Statistics_db-num",
    "Statistics_db-len",
    "Statistics_eff-space",
    "Statistics_kappa",
    "Statistics_lambda",
    "Statistics_entropy",
    "Parameters_matrix",
    "Parameters_gap-open",
    "Parameters_gap-extend",
    "Parameters_sc-match",
    "Parameters_sc-mismatch"};

// The collected texts, each cleared when its element starts again.
class XmlValues
{
public:
    [[nodiscard]] std::string& operator[](XmlField field)
    {
        return m_values[static_cast<std::size_t>(field)];
    }
    [[nodiscard]] const std::string& operator[](XmlField field) const
    {
        return m_values[static_cast<std::size_t>(field)];
    }

private:
    std::array<std::string, static_cast<std::size_t>(XmlField::Count)> m_values;
};

} // namespace sq
