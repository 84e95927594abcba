#include "tournamentreports/reporttext.h"

#include <QTest>

class TestReportText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The summary and the wall pairings print a running score as short as it goes.
    void scoreTexts_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("whole") << 2.0 << "2";
        QTest::newRow("whole and a half") << 6.5 << "6.5";
    }
    void scoreTexts()
    {
        QFETCH(double, score);
        QFETCH(QString, text);
        QCOMPARE(reporttext::scoreText(score), text);
    }

    // Standings, crosstables and exports keep the decimal, aligned in a column that a wide
    // number widens rather than cuts.
    void oneDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole, no column") << 2.0 << 0 << "2.0";
        QTest::newRow("half in six") << 4.5 << 6 << "   4.5";
        QTest::newRow("zero in seven") << 0.0 << 7 << "    0.0";
        QTest::newRow("wider than the column") << 1234.5 << 4 << "1234.5";
    }
    void oneDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(reporttext::oneDecimal(value, width), text);
    }

    void ratingTexts_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("text");
        QTest::newRow("unrated") << 0 << "0000";
        QTest::newRow("three digits") << 950 << "0950";
        QTest::newRow("four digits") << 1875 << "1875";
        QTest::newRow("negative") << -5 << "-0005";
    }
    void ratingTexts()
    {
        QFETCH(int, rating);
        QFETCH(QString, text);
        QCOMPARE(reporttext::ratingText(rating), text);
    }

    // The printouts show a name as stored and cut it to its column; the files other programs
    // read drop the blanks it was stored with.
    void names_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("inTwelve");
        QTest::newRow("plain") << "Lee"
                               << "Ann"
                               << "Lee, Ann"
                               << "Lee, Ann"
                               << "Lee, Ann    ";
        QTest::newRow("stored with blanks") << " Lee "
                                            << "Ann  "
                                            << " Lee , Ann  "
                                            << "Lee, Ann"
                                            << " Lee , Ann  ";
        QTest::newRow("longer than the column") << "Washington"
                                                << "George"
                                                << "Washington, George"
                                                << "Washington, George"
                                                << "Washington, ";
    }
    void names()
    {
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(QString, full);
        QFETCH(QString, trimmed);
        QFETCH(QString, inTwelve);
        QCOMPARE(reporttext::fullName(last, first), full);
        QCOMPARE(reporttext::trimmedFullName(last, first), trimmed);
        QCOMPARE(reporttext::exactly(reporttext::fullName(last, first), 12), inTwelve);
    }

    // The columns of every printout line up only in a font of one width.
    void courierFont()
    {
        const Printer::Font body = reporttext::courier(12);
        QCOMPARE(body.name, QStringLiteral("Courier New"));
        QCOMPARE(body.size, 12.0);
        QVERIFY(!body.bold);
        QVERIFY(reporttext::courier(8, true).bold);
    }
};

QTEST_GUILESS_MAIN(TestReportText)
#include "test_reporttext.moc"
