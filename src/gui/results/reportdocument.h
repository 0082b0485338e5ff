#pragma once
// The document of a row report: heading, the results window's caption, the row's key fields,
// every other field, the parse's program and database, and the aligned sequences in a
// monospaced font.

class QTextEdit;

namespace sq {

struct RowReportRequest;

void WriteRowReport(QTextEdit* box, const RowReportRequest& request);

} // namespace sq
