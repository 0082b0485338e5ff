#pragma once
// The one table of sequora-parse -o: the tables of one or more reports, one after the other in
// the order given, without the row-number column (a script has no use for it). With several
// reports a first column "Report" names each row's report, and the columns are the union of
// the reports' columns, in the order they first appear; a column a report lacks stays empty.

#include "core/export/tablesource.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sq {

class MergedTableSource final : public TableSource
{
public:
    // Each part: the report's name for the "Report" column and its table as a source (row 0
    // its captions, column 0 its row numbers).
    using Part = std::pair<std::string, std::unique_ptr<TableSource>>;
    MergedTableSource(std::vector<Part> parts, bool withReportColumn);
    ~MergedTableSource() override;

    [[nodiscard]] std::size_t rowCount() const override;
    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] std::string_view text(std::size_t row, int column, std::string& scratch) const override;
    [[nodiscard]] std::optional<double> number(std::size_t row, int column) const override;
    [[nodiscard]] CellLook look(std::size_t row, int column) const override;
    [[nodiscard]] int columnWidth(int column) const override;

    static constexpr const char* ReportCaption = "Report";

private:
    // Where a data row of the merged table comes from: its part and the part's row.
    struct Place
    {
        std::size_t part = 0;
        std::size_t row = 0;
    };
    [[nodiscard]] Place placeOf(std::size_t row) const;
    // The part's column of a merged column, or -1 when the part has none (or it is "Report").
    [[nodiscard]] int partColumn(std::size_t part, int column) const;
    [[nodiscard]] bool isReportColumn(int column) const { return m_withReportColumn && column == 0; }

    std::vector<Part> m_parts;
    bool m_withReportColumn;
    std::vector<std::string> m_captions;     // merged columns after "Report"
    std::vector<std::vector<int>> m_columns; // by part, by merged column: the part's column or -1
    std::vector<std::size_t> m_firstRows;    // by part: its first merged data row
    std::size_t m_rowCount = 1;
};

} // namespace sq
