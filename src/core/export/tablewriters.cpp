/*
 * One entry point for all table formats. Both Xls variants go to the workbook writer. Every other
 * format opens an ExportFile, streams the source through the matching text writer, then finishes
 * the file. Open and finish failures get the system's explanation of the error number added.
 */
#include "core/export/tablewriters.h"

#include "core/export/exportfile.h"
#include "core/export/textformats.h"
#include "core/export/xlsworkbook.h"

#include <cstring>

namespace sq {
namespace {

// WriteTable sends both Xls formats elsewhere, so their cases do nothing here.
void writeTextFormat(TableFormat format, const TableSource& source, ExportFile& out)
{
    switch (format) {
    case TableFormat::Text:
        WriteTextTable(source, out);
        break;
    case TableFormat::CsvComma:
        WriteCsvTable(source, ',', out);
        break;
    case TableFormat::CsvSemicolon:
        WriteCsvTable(source, ';', out);
        break;
    case TableFormat::Xml:
        WriteXmlTable(source, out);
        break;
    case TableFormat::Html:
        WriteHtmlTable(source, out);
        break;
    case TableFormat::Xls:
    case TableFormat::XlsEnhanced:
        break;
    }
}

// The export's message shows the step name as its text, so the system's explanation of the
// error number goes into the details.
Failure withSystemText(Failure failure)
{
    // A code of 0 means no system error, and the message is left as it is.
    if (failure.code != 0)
        failure.message += std::string(" (") + std::strerror(failure.code) + ")";
    return failure;
}

} // namespace

Expected<WriteReport> WriteTable(TableFormat format, const TableSource& source, const std::string& path)
{
    if (format == TableFormat::Xls || format == TableFormat::XlsEnhanced)
        return WriteXlsWorkbook(source, path, format == TableFormat::XlsEnhanced);
    ExportFile out(path);
    if (auto opened = out.open(); !opened)
        return withSystemText(opened.error());
    // The text writers stop at the first write failure, and finish() reports it.
    writeTextFormat(format, source, out);
    if (auto finished = out.finish(); !finished)
        return withSystemText(finished.error());
    WriteReport report;
    // The caption row is not counted, and an empty source gives 0; sheets and cutCells stay 0 for
    // text formats.
    report.dataRows = source.rowCount() > 0 ? source.rowCount() - 1 : 0;
    return report;
}

std::string_view TableStepName(TableFormat format)
{
    switch (format) {
    case TableFormat::Text:
        return "SaveToASCII";
    case TableFormat::CsvComma:
    case TableFormat::CsvSemicolon:
        return "SaveToCSV";
    case TableFormat::Xls:
        return "XLSExport2";
    case TableFormat::XlsEnhanced:
        return "XLSExport3";
    case TableFormat::Xml:
        return "SaveToXML";
    case TableFormat::Html:
        return "SaveToHTML";
    }
    // Values without a case, such as the Xlsx formats, get an empty name.
    return {};
}

} // namespace sq
