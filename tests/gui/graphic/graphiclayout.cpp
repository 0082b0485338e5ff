// The graphic summary's layout (lines, bar spans, score classes, reverse marks, hidden rows)
// on a small table, and the files written with the renderer: a well-formed SVG with one
// rectangle per shown HSP, a PNG at twice the logical size.

#include "gui/render/graphiclayout.h"
#include "core/grid/gridtable.h"
#include "gui/render/graphicfiles.h"
#include "gui/render/graphicrenderer.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sq;

namespace {

// Captions as the grid shows them; rows in the grid's order.
std::unique_ptr<GridTable> hitsTable()
{
    // The table is built with captions as the grid shows them; the layout finds its columns by
    // these captions.
    auto table = std::make_unique<GridTable>(std::vector<std::string>{
        "Query", "Subject", "Score Text", "Expect", "Strand", "Frame", "Length Query", "Position Query"});
    // The rows cover the cases under test. sA occurs twice for q1, row 3 belongs to another query
    // with a reverse frame, row 4 uses a decimal comma and row 5 has no readable span.
    const std::vector<std::vector<std::string>> rows{
        {"q1", "sA", "261 bits (564)", "6e-75", "Plus/Plus", "", "1,000", "1-400 (400)"},
        {"q1", "sB", "45.4 bits (49)", "1e-3", "Plus/Minus", "", "1,000", "501-900 (400)"},
        {"q1", "sA", "39.9 bits (40)", "2.1", "Plus/Plus", "", "1,000", "600-650 (51)"},
        {"q2", "sC", "80 bits (90)", "1e-10", "", "-2/+1", "300", "250-10 (241)"},
        {"q1", "sC", "50,0 bits (55)", "1e-5", "Plus/Plus", "", "1,000", "990-1000 (11)"},
        {"q1", "sD", "199.9 bits (300)", "1e-50", "Plus/Plus", "", "1,000", "not a span"},
    };
    for (const auto& row : rows)
        table->appendRow(std::span<const std::string>(row));
    return table;
}

} // namespace

class GraphicLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void scoreClasses_data()
    {
        QTest::addColumn<double>("bits");
        QTest::addColumn<int>("expected");
        // Each class includes its lower bound: 39.99 is still below 40, and 40 starts the next
        // class.
        QTest::newRow("below 40") << 39.99 << int(ScoreClass::Below40);
        QTest::newRow("40") << 40.0 << int(ScoreClass::From40To50);
        QTest::newRow("50") << 50.0 << int(ScoreClass::From50To80);
        QTest::newRow("79.9") << 79.9 << int(ScoreClass::From50To80);
        QTest::newRow("80") << 80.0 << int(ScoreClass::From80To200);
        QTest::newRow("200") << 200.0 << int(ScoreClass::From200);
    }
    void scoreClasses()
    {
        QFETCH(double, bits);
        QFETCH(int, expected);
        QCOMPARE(int(ScoreClassOf(bits)), expected);
    }

    void linesFollowTheGridOrderAndSkipOtherQueries()
    {
        const auto table = hitsTable();
        // Queries appear in the order of their first row.
        QCOMPARE(GraphicLayout::queriesOf(*table), (std::vector<std::string>{"q1", "q2"}));
        const GraphicLayout layout(*table, "q1");
        // The length "1,000" is read with its thousands separator as 1000.
        QCOMPARE(layout.queryLength(), 1000LL);
        QCOMPARE(layout.lines().size(), std::size_t(3)); // sA, sB, sC; sD has no readable span
        // Bars are grouped by line: sA's rows 0 and 2 together, then sB's row 1, then sC's row 4.
        // Row 3 belongs to q2, and row 5 has no span.
        const std::vector<RowId> rows{0, 2, 1, 4};
        QCOMPARE(layout.bars().size(), rows.size());
        for (std::size_t bar = 0; bar < rows.size(); ++bar)
            QCOMPARE(layout.bars()[bar].row, rows[bar]);
        QCOMPARE(layout.lines()[0].count, std::size_t(2));
        QCOMPARE(layout.lineOfBar(1), std::size_t(0));
        QCOMPARE(layout.lineOfBar(3), std::size_t(2));
        QCOMPARE(int(layout.bars()[0].scoreClass), int(ScoreClass::From200));
        // Bar 1 is row 2 with 39.9 bits.
        QCOMPARE(int(layout.bars()[1].scoreClass), int(ScoreClass::Below40));
        QCOMPARE(int(layout.bars()[3].scoreClass), int(ScoreClass::From50To80)); // "50,0" read with a comma
        QVERIFY(!layout.bars()[0].reverse);
        // Bar 2 is row 1, whose strand is Plus/Minus.
        QVERIFY(layout.bars()[2].reverse);
    }

    void reverseFramesAndSpansRunLeftToRight()
    {
        const auto table = hitsTable();
        const GraphicLayout layout(*table, "q2");
        QCOMPARE(layout.bars().size(), std::size_t(1));
        // The span "250-10" is stored with the smaller end first, and the negative frame marks the
        // bar as reverse.
        QCOMPARE(layout.bars()[0].from, 10LL);
        QCOMPARE(layout.bars()[0].to, 250LL);
        QVERIFY(layout.bars()[0].reverse);
    }

    void hiddenRowsAreNotDrawn()
    {
        const auto table = hitsTable();
        table->applyFilter(2, "sA");
        const GraphicLayout layout(*table, "q1");
        // Keeping only the two sA rows leaves one line with two bars.
        QCOMPARE(layout.lines().size(), std::size_t(1));
        QCOMPARE(layout.bars().size(), std::size_t(2));
    }

    void barsSitAtTheirQuerySpan()
    {
        const auto table = hitsTable();
        const GraphicLayout layout(*table, "q1");
        const GraphicRenderer renderer(*table, layout, 1000);
        const double plot = renderer.plotRight() - renderer.plotLeft();
        const QRectF first = renderer.barRect(0);
        QCOMPARE(first.left(), renderer.plotLeft());
        // A span from-to covers from−1 to to over the query length. So 1-400 starts at the plot's
        // left edge and takes 400/1000 of its width.
        QVERIFY(qAbs(first.width() - plot * 0.4) < 1e-6);
        const QRectF last = renderer.barRect(3); // 990-1000 ends at the right edge
        QVERIFY(qAbs(last.right() - renderer.plotRight()) < 1e-6);
        QVERIFY(renderer.barRect(2).top() > first.top());
        QCOMPARE(renderer.barAt(first.center()), std::optional<std::size_t>(0));
        // A point left of the plot area hits no bar.
        QCOMPARE(renderer.barAt(QPointF(renderer.plotLeft() - 20, first.center().y())), std::nullopt);
        // The tick step depends on the length: 1000 gives steps of 100, 429 gives 50 and 7 gives
        // 1.
        QCOMPARE(GraphicRenderer::tickStep(1000), 100LL);
        QCOMPARE(GraphicRenderer::tickStep(429), 50LL);
        QCOMPARE(GraphicRenderer::tickStep(7), 1LL);
    }

    void svgIsWellFormedWithOneRectanglePerBar()
    {
        const auto table = hitsTable();
        // Even with a checked row, the rect count must equal the bar count.
        table->setChecked(0, true);
        const GraphicLayout layout(*table, "q1");
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("g.svg"));
        QCOMPARE(WriteGraphicSvg(*table, layout, svg), QString());
        QProcess python;
        // Parsing the file proves it is well-formed XML; the script exits non-zero if it is not.
        // Rects inside defs, pattern and mask are not counted, so only drawn bars are.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                                     "def count(e):\n"
                                     "    tag = e.tag.split('}')[-1]\n"
                                     "    if tag in ('defs', 'pattern', 'mask'):\n"
                                     "        return 0\n"
                                     "    return (tag == 'rect') + sum(count(c) for c in e)\n"
                                     "print(count(E.parse(sys.argv[1]).getroot()))"),
                      svg});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        QCOMPARE(python.readAllStandardOutput().trimmed().toInt(), int(layout.bars().size()));

        const QString png = dir.filePath(QStringLiteral("g.png"));
        QCOMPARE(WriteGraphicPng(*table, layout, png, 800), QString());
        const QImage image(png);
        const GraphicRenderer renderer(*table, layout, 800);
        // With a logical width of 800 the PNG is 1600 wide and twice the renderer's full height.
        QCOMPARE(image.size(), QSize(1600, renderer.fullHeight() * 2));
        // Writing into a missing folder answers a non-empty error text instead of throwing.
        QVERIFY(!WriteGraphicSvg(*table, layout, dir.filePath(QStringLiteral("missing/g.svg"))).isEmpty());
    }
};

QTEST_MAIN(GraphicLayoutTest)
#include "graphiclayout.moc"
