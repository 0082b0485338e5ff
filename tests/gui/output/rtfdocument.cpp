// Rich Text Format written from a document: text escapes, a report-like document read back by
// LibreOffice (texts, bold, colours, fonts, alignment, tabs, line breaks, non-ASCII letters),
// and the rich-text copy that puts RTF beside HTML and plain text on the clipboard.

#include "gui/results/resultstestsupport.h"
#include "gui/results/richtextclipboard.h"
#include "gui/results/richtextmenu.h"
#include "gui/results/rtfwriter.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace sq;

namespace {

// Prints every text of an HTML file with the looks in force around it, one per line:
// text|b=0 or 1|color=#rrggbb|face=name|align=name|bg=#rrggbb.
const char* const HtmlLooksScript = R"PY(
import sys, html.parser
class Looks(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack = []
    def handle_starttag(self, tag, attrs):
        a = dict(attrs); style = (a.get('style') or '').lower().replace(' ', '')
        look = {}
        if tag in ('b', 'strong') or 'font-weight:bold' in style: look['b'] = '1'
        if a.get('color'): look['color'] = a['color'].lower()
        for part in style.split(';'):
            if part.startswith('color:'): look['color'] = part[6:]
            if part.startswith('font-family:'): look['face'] = part[12:].split(',')[0].strip('"\'')
            if part.startswith('text-align:'): look['align'] = part[11:]
            if part.startswith('background:'): look['bg'] = part[11:]
        if a.get('face'): look['face'] = a['face'].split(',')[0]
        if a.get('align'): look['align'] = a['align'].lower()
        if tag not in ('br', 'meta', 'img', 'link'): self.stack.append((tag, look))
    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break
    def handle_data(self, data):
        if not data.strip() or any(t in ('style', 'title') for t, _ in self.stack): return
        look = {'b': '0', 'color': '', 'face': '', 'align': '', 'bg': ''}
        for _, l in self.stack: look.update(l)
        print('%s|b=%s|color=%s|face=%s|align=%s|bg=%s' % (' '.join(data.split()), look['b'], look['color'], look['face'], look['align'], look['bg']))
Looks().feed(open(sys.argv[1], encoding='utf-8', errors='replace').read())
)PY";

// Inserts text at the cursor in the given format. The cursor then moves past the text, so
// successive calls build one paragraph.
void append(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
{
    cursor.insertText(text, format);
}

// Makes a character format from a single font family, a point size, bold or normal weight, and a
// text colour.
QTextCharFormat look(const QString& family, qreal points, bool bold, const QColor& colour)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(colour);
    return format;
}

// A document shaped like a row report: a centred bold green heading, label and value
// paragraphs with tab stops, a monospaced sequence, a line break and characters outside ASCII.
void fillReport(QTextDocument& document)
{
    // The default font puts Tahoma in the RTF font table even for runs without their own family.
    document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Set on the first block before any text, so the heading is centred.
    cursor.setBlockFormat(centred);
    append(cursor, QStringLiteral("Parsed Blast Report"),
           look(QStringLiteral("Tahoma"), 14, true, QColor(0, 128, 0)));
    QTextBlockFormat fields;
    fields.setAlignment(Qt::AlignLeft);
    // At the writer's 96 per inch, 20 px is 20×1440/96 = 300 twips and 160 px is 2400 twips. These
    // appear as \tx300\tx2400.
    fields.setTabPositions(
        {QTextOption::Tab(20, QTextOption::LeftTab), QTextOption::Tab(160, QTextOption::LeftTab)});
    cursor.insertBlock(fields);
    append(cursor, QStringLiteral("\tQuery:"),
           look(QStringLiteral("Tahoma"), 8, true, QColor(128, 128, 128)));
    // Holds the characters the writer must escape: é, €, braces and a backslash.
    append(cursor, QStringLiteral(" \tq1 caf\u00e9 5\u20ac {x} back\\slash"),
           look(QStringLiteral("Tahoma"), 8, false, Qt::black));
    QTextBlockFormat sequence;
    // 40 px at 96 per inch is 600 twips, written as \fi600.
    sequence.setTextIndent(40);
    cursor.insertBlock(sequence);
    append(cursor, QStringLiteral("MKV-LAGGT"), look(QStringLiteral("Courier New"), 8, false, Qt::black));
    cursor.insertBlock(fields);
    // A line separator breaks the line inside one paragraph. LibreOffice's text output shows
    // "first" and "second marked" on separate lines.
    append(cursor, QStringLiteral("first") + QChar(QChar::LineSeparator) + QStringLiteral("second"),
           look(QStringLiteral("Tahoma"), 8, false, QColor(0, 0, 255)));
    QTextCharFormat marked = look(QStringLiteral("Tahoma"), 8, false, Qt::black);
    // The yellow background is checked in the HTML as bg=#ffff00.
    marked.setBackground(QColor(255, 255, 0));
    append(cursor, QStringLiteral(" marked"), marked);
}

// Runs LibreOffice to convert a file; the output lands beside it. False when it did not run.
bool convert(const QString& file, const QString& to, const QString& profile)
{
    QProcess office;
    // LibreOffice writes its output into --outdir, named after the input with the new extension.
    office.setWorkingDirectory(QFileInfo(file).absolutePath());
    office.start(QStringLiteral("libreoffice"),
                 {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                  QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--convert-to"),
                  to, QStringLiteral("--outdir"), QFileInfo(file).absolutePath(), file});
    // Waits up to 180000 ms, three minutes. A timeout, a failed start or a nonzero exit all give
    // false.
    return office.waitForFinished(180000) && office.exitCode() == 0;
}

QString readUtf8(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty string, so the comparison that follows fails instead of
    // the test stopping.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class RtfDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    // RTF writes a Unicode character as a signed 16-bit number followed by a fallback. U+FF21 is
    // 65313, and 65313−65536 = −223. U+1F600 becomes the surrogates 0xD83D and 0xDE00: 55357−65536
    // = −10179 and 56832−65536 = −8704. é (233) falls back to \'e9, and characters above 255 fall
    // back to "?".
    void escapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("ascii") << QStringLiteral("Score 42") << QByteArray("Score 42");
        QTest::newRow("control characters") << QStringLiteral("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
        // The space after \tab ends the control word, so it is not part of the text.
        QTest::newRow("tab") << QStringLiteral("\tx") << QByteArray("\\tab x");
        QTest::newRow("line break") << QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b")
                                    << QByteArray("a\\line b");
        QTest::newRow("latin-1 letter") << QStringLiteral("caf\u00e9") << QByteArray("caf\\u233\\'e9");
        QTest::newRow("euro sign") << QStringLiteral("5\u20ac") << QByteArray("5\\u8364?");
        QTest::newRow("above 32767") << QStringLiteral("\uff21") << QByteArray("\\u-223?");
        QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
        QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << QByteArray("a\\~b");
    }

    void escapes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QCOMPARE(RtfWriter::escapeText(text), rtf);
    }

    void writesTablesSizesAndParagraphs()
    {
        QTextDocument document;
        fillReport(document);
        // 96 is the pixels-per-inch used to turn pixel tab stops and indents into twips.
        const QByteArray rtf = RtfWriter(document, 96).write();
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        QVERIFY(rtf.endsWith("}\n"));
        QVERIFY(rtf.contains("\\fcharset0 Tahoma;}"));
        // Courier New is marked as a fixed-pitch modern family in the font table.
        QVERIFY(rtf.contains("\\fmodern\\fprq1\\fcharset0 Courier New;}"));
        QVERIFY(rtf.contains("\\red0\\green128\\blue0;"));
        QVERIFY(rtf.contains("\\qc"));
        // \fs counts half-points, so the 14-point heading becomes \fs28.
        QVERIFY(rtf.contains("\\fs28\\b"));
        QVERIFY(rtf.contains("\\tx300\\tx2400")); // 20 and 160 pixels at 96 per inch
        QVERIFY(rtf.contains("\\fi600"));
        // The four blocks of fillReport give exactly three "\par" each followed by a newline.
        QCOMPARE(rtf.count("\\par\n"), 3);
        // Every byte must be ASCII, which holds only if all non-ASCII text went through escapes.
        for (const char c : rtf)
            QVERIFY(static_cast<unsigned char>(c) < 128);
    }

    void libreOfficeReadsTextsAndLooks()
    {
        // Skips rather than fails when LibreOffice is absent.
        if (QStandardPaths::findExecutable(QStringLiteral("libreoffice")).isEmpty())
            QSKIP("libreoffice is not installed (scripts/deps.sh installs libreoffice-writer)");
        QTemporaryDir folder;
        QTextDocument document;
        fillReport(document);
        const QString rtfPath = folder.filePath(QStringLiteral("report.rtf"));
        QFile file(rtfPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RtfWriter(document, 96).write());
        file.close();
        const QString profile = folder.filePath(QStringLiteral("profile"));
        QVERIFY(convert(rtfPath, QStringLiteral("txt:Text (encoded):UTF8"), profile));
        QVERIFY(convert(rtfPath, QStringLiteral("html"), profile));

        // The byte-order mark and CRs are removed, so lines compare equal whatever line endings
        // the text export used.
        const QStringList lines = readUtf8(folder.filePath(QStringLiteral("report.txt")))
                                      .remove(QChar(0xfeff))
                                      .remove(QLatin1Char('\r'))
                                      .split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{QStringLiteral("Parsed Blast Report"),
                              QStringLiteral("\tQuery: \tq1 caf\u00e9 5\u20ac {x} back\\slash"),
                              QStringLiteral("MKV-LAGGT"), QStringLiteral("first"),
                              QStringLiteral("second marked")}));

        QProcess python;
        // Runs the HTML script above on LibreOffice's HTML. Each printed line gives a text and the
        // bold, colour, face, alignment and background in force around it.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(HtmlLooksScript),
                      folder.filePath(QStringLiteral("report.html"))});
        QVERIFY(python.waitForFinished(60000));
        const QString looks = QString::fromUtf8(python.readAllStandardOutput());
        // QVERIFY2 prints the whole script output when a look is missing.
        QVERIFY2(looks.contains(QStringLiteral("Parsed Blast Report|b=1|color=#008000")), qPrintable(looks));
        QVERIFY2(looks.contains(QStringLiteral("align=center")), qPrintable(looks));
        QVERIFY2(looks.contains(QStringLiteral("Query:|b=1|color=#808080")), qPrintable(looks));
        QVERIFY2(looks.contains(QStringLiteral("q1 caf\u00e9 5\u20ac {x} back\\slash|b=0")),
                 qPrintable(looks));
        QVERIFY2(looks.contains(QStringLiteral("MKV-LAGGT|b=0|color=#000000|face=Courier New")),
                 qPrintable(looks));
        QVERIFY2(looks.contains(QStringLiteral("first|b=0|color=#0000ff")), qPrintable(looks));
        // The marked run must keep the paragraph's left alignment and the Tahoma face, and add
        // only the yellow background.
        QVERIFY2(looks.contains(QStringLiteral("marked|b=0|color=#000000|face=Tahoma|align=left|bg=#ffff00")),
                 qPrintable(looks));
    }

    void copyPutsRtfBesideHtmlAndText()
    {
        QWidget window;
        auto* box = new QTextEdit(&window);
        fillReport(*box->document());
        RichTextMenu menu(box, &window);
        // With nothing selected there is nothing to build mime data from, so the result is null.
        QCOMPARE(RichTextMimeData(box), nullptr); // nothing selected
        box->selectAll();
        // Copies once from the menu and once by Ctrl+C. Both paths must fill the clipboard alike.
        for (const bool byKey : {false, true}) {
            // Cleared each round so the first copy cannot satisfy the second round's checks.
            QApplication::clipboard()->clear();
            if (byKey)
                QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            else
                menu.copySelection();
            const QMimeData* data = QApplication::clipboard()->mimeData();
            QVERIFY(data != nullptr);
            QVERIFY(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
            QVERIFY(data->data(QStringLiteral("text/rtf")).contains("Parsed Blast Report"));
            QVERIFY(data->data(QStringLiteral("text/rtf")).contains("\\qc")); // the centred heading
            // The copied RTF keeps the tab stops in twips, the same as a full write.
            QVERIFY(data->data(QStringLiteral("text/rtf")).contains("\\tx300\\tx2400"));
            QVERIFY(data->hasHtml());
            // With everything selected, the plain text equals the whole document's text.
            QCOMPARE(data->text(), box->document()->toPlainText());
        }
    }
};

QTEST_MAIN(RtfDocumentTest)
#include "rtfdocument.moc"
