// The desktop program's command line: the reports it is to open and the requests that end it.

#include "app/startarguments.h"

#include <QTest>

using namespace sq;

// A data-driven test: each row of readsArguments_data is one command line and the StartArguments
// it should produce.
class StartArgumentsTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsArguments_data();
    void readsArguments();
};

void StartArgumentsTest::readsArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::addColumn<QString>("error");

    const QStringList none;
    // No arguments: no reports, no requests and an empty error.
    QTest::newRow("nothing") << none << none << false << false << QString();
    QTest::newRow("reports in order")
        << QStringList{u"b.txt"_qs, u"/tmp/a.bls"_qs} << QStringList{u"b.txt"_qs, u"/tmp/a.bls"_qs} << false
        << false << QString();
    QTest::newRow("help among reports")
        << QStringList{u"a.txt"_qs, u"-h"_qs} << QStringList{u"a.txt"_qs} << true << false << QString();
    QTest::newRow("version") << QStringList{u"--version"_qs} << none << false << true << QString();
    // After "--" every argument is a report name, even ones starting with a dash and even
    // "--help".
    QTest::newRow("dash names a report after --")
        << QStringList{u"--"_qs, u"-x.txt"_qs, u"--help"_qs} << QStringList{u"-x.txt"_qs, u"--help"_qs}
        << false << false << QString();
    // A lone "-" is taken as a report name, not as an option.
    QTest::newRow("lone dash is a name")
        << QStringList{u"-"_qs} << QStringList{u"-"_qs} << false << false << QString();
    // Only the first unknown option is kept as the error. The later "-z" is dropped, and report
    // names are still collected.
    QTest::newRow("first unknown option kept") << QStringList{u"--bogus"_qs, u"a.txt"_qs, u"-z"_qs}
                                               << QStringList{u"a.txt"_qs} << false << false << u"--bogus"_qs;
    // An unknown option does not stop the help request: help is set and the error is still
    // reported.
    QTest::newRow("help wins over an unknown option")
        << QStringList{u"-platform"_qs, u"--help"_qs} << none << true << false << u"-platform"_qs;
}

void StartArgumentsTest::readsArguments()
{
    QFETCH(QStringList, arguments);
    // Every row compares all four fields, so a row also proves the fields it leaves empty or
    // false.
    const StartArguments start = ReadStartArguments(arguments);
    QTEST(start.reports, "reports");
    QTEST(start.help, "help");
    QTEST(start.version, "version");
    QTEST(start.error, "error");
}

QTEST_GUILESS_MAIN(StartArgumentsTest)
#include "startarguments.moc"
