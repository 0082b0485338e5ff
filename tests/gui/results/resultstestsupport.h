#pragma once
// Shared set-up of the viewer's GUI tests: a message recorder in place of the message window,
// the start-up tables, and copies of corpus reports in a temporary folder (the corpus itself
// may be read-only).

#include "core/base/apptables.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/parser/columnkeywords.h"
#include "support/messagerecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace sq::test {

using testing::MessageRecorder;

// The regional settings the tests run under: "." decimals, day/month/year dates.
inline void InitTestTables(const QString& programFolder, char decimalSeparator = '.')
{
    FormatSettings regional;
    regional.decimalSeparator = decimalSeparator;
    regional.thousandSeparator = decimalSeparator == '.' ? ',' : '.';
    regional.shortDatePattern = "dd/MM/yyyy";
    RegionalFormats = MakeFormats(regional);
    InitPaths((programFolder + QLatin1Char('/')).toStdString());
    SetColumnKeywords();
}

// The path of a report of the shared corpus, empty when the corpus is not there.
inline QString CorpusReport(const QString& relativePath)
{
    const QString path = QStringLiteral(SQ_SHARED_CORPUS_DIR) + QLatin1Char('/') + relativePath;
    return QFile::exists(path) ? path : QString();
}

// Copies a corpus report into a folder; empty when the corpus report is missing.
inline QString CopyCorpusReport(const QString& relativePath, const QTemporaryDir& folder)
{
    const QString source = CorpusReport(relativePath);
    if (source.isEmpty())
        return {};
    const QString target = folder.filePath(QFileInfo(source).fileName());
    QFile::remove(target);
    return QFile::copy(source, target) ? target : QString();
}

} // namespace sq::test
