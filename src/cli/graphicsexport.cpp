#include "graphicsexport.h"

#include "core/base/messages.h"
#include "core/grid/gridtable.h"
#include "core/grid/parsedgridbuilder.h"
#include "core/parser/records.h"
#include "gui/render/graphicfiles.h"
#include "gui/render/graphiclayout.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace sq {

namespace {

constexpr std::string_view GraphicsOrigin = "WriteReportGraphics (cli/graphicsexport.cpp)";

// The table's builder, noting the report's query number of every row it keeps.
class NumberedRows final : public ParsedRowSink
{
public:
    explicit NumberedRows(ParsedGridBuilder& builder) : m_builder(builder) {}
    void takeRow(const HspRow& row) override
    {
        m_builder.add(row);
        if (row.InUse == 1)
            queryNumbers.push_back(row.QueryNumber);
    }
    std::vector<std::int32_t> queryNumbers; // by stored row

private:
    ParsedGridBuilder& m_builder;
};

// Painting text needs the GUI side of Qt; without a display it draws offscreen. Qt's own notes
// (a missing runtime folder and the like) stay off standard error, which carries our messages.
// The application lives until the process ends: taking it down at exit after Qt's thread
// data is gone only produces noise.
void ensureGuiApplication()
{
    if (QGuiApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "sequora-parse: %s\n", text.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "sequora-parse";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace

std::uint8_t WriteReportGraphics(const std::string& textFile, const std::string& outputBase,
                                 const CommandLine& line)
{
    ensureGuiApplication();
    ParseOptions options = ParseOptionsOf(line);
    options.csvMode = CsvMode::None;
    options.cutOffReports = CutOffReports::Refuse;
    ParsedGridBuilder builder(options.extractAccessions, options.regionalConversion);
    NumberedRows rows(builder);
    ParseRecord record;
    if (!ParseReport(textFile, options, record, {}, nullptr, &rows))
        return 1;
    const std::unique_ptr<GridTable> table = builder.finish();
    std::map<std::int32_t, std::string> queries; // query number -> its Query text
    for (RowId row = 0; row < table->rowCount() && row < rows.queryNumbers.size(); ++row)
        queries.try_emplace(rows.queryNumbers[row], GraphicLayout::queryOfRow(*table, row));
    std::uint8_t result = 0;
    for (const auto& [number, query] : queries) {
        const GraphicLayout layout(*table, query);
        if (layout.bars().empty())
            continue;
        const std::string path = outputBase + "-graphic-" + std::to_string(number) + ".svg";
        const QString failure = WriteGraphicSvg(*table, layout, QString::fromStdString(path));
        if (!failure.isEmpty()) {
            ShowErrorMessage(10, "SaveToFile.SVG", std::string(GraphicsOrigin),
                             path + ": " + failure.toStdString());
            result = 1;
        }
    }
    return result;
}

} // namespace sq
