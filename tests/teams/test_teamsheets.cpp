/*
 * Checks team renumbering on a move, the printed run sheet and exception report, name cutting and
 * the handicap sheet's file and keys. Teams are built so that each header and heeler carries the
 * team's own number, which lets a moved team be found again by its header alone. Print tests draw
 * on a RecordingPrinter and read back every text, line and box in drawing order with its page,
 * font and coordinates. The handicap tests work on a file in a scratch TestProgram folder and read
 * the bytes it leaves.
 */
#include "platform/printer.h"
#include "support/testdir.h"
#include "teams/handicapsheet.h"
#include "teams/teammove.h"
#include "teams/teamprints.h"

#include <QFile>
#include <QTest>

namespace {

TeamList numbered(const QStringList& numbers)
{
    TeamList teams;
    for (const QString& n : numbers)
        teams.append({u' ' + n, "03.0  H  " + n, "04.0  L  " + n});
    return teams;
}

// Trims the leading pad so that rows compare as bare numbers such as "2A".
QStringList numbersOf(const TeamList& teams)
{
    QStringList out;
    for (const Team& t : teams)
        out.append(t.number.trimmed());
    return out;
}

// Keeps drawing order, so an index such as page1[9] is the tenth text drawn on that page.
QList<RecordingPrinter::Item> textsOnPage(const RecordingPrinter& printer, int page)
{
    QList<RecordingPrinter::Item> out;
    for (const auto& item : printer.texts()) {
        if (item.page == page)
            out.append(item);
    }
    return out;
}

// Widths that differ from letter to letter, as a real font's do; counts its measures.
class ProportionalPrinter : public RecordingPrinter {
public:
    double textWidth(const QString& text) const override
    {
        ++measures;
        double width = 0;
        for (const QChar c : text)
            width += c == u'W' || c == u'M' ? 200 : (c == u'I' || c == u' ' ? 60 : 120);
        return width;
    }
    // Mutable because textWidth is const yet has to count its calls.
    mutable int measures = 0;
};

} // namespace

class TestTeamSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Source and target are zero-based rows. A team moved into the middle takes a suffix after the
    // target ("2A", then "2B"), or the next free whole number when one lies in the gap ("5" after
    // "1" before "4" becomes "2"). Moved past the last team it takes the next number ("13"). The
    // other teams keep their numbers.
    void moveNumbers_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("after");
        const QStringList twelve = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
        QTest::newRow("7 after 2")
            << twelve << 6 << 1
            << QStringList{"1", "2", "2A", "3", "4", "5", "6", "8", "9", "10", "11", "12"};
        QTest::newRow("2 after 7, from above")
            << twelve << 1 << 6
            << QStringList{"1", "3", "4", "5", "6", "7", "7A", "8", "9", "10", "11", "12"};
        QTest::newRow("after 2A") << QStringList{"1", "2", "2A", "3", "4"} << 4 << 2
                                  << QStringList{"1", "2", "2A", "2B", "3"};
        QTest::newRow("after the last")
            << twelve << 0 << 11
            << QStringList{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
        QTest::newRow("room in a gap")
            << QStringList{"1", "4", "5"} << 2 << 0 << QStringList{"1", "2", "4"};
    }
    void moveNumbers()
    {
        QFETCH(QStringList, numbers);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QStringList, after);
        TeamList teams = numbered(numbers);
        const Team moved = teams[source];
        QVERIFY(teammove::move(teams, source, target));
        QCOMPARE(numbersOf(teams), after);
        // Exactly one copy, directly after the target.
        int copies = 0;
        for (const Team& t : teams)
            copies += t.header == moved.header;
        QCOMPARE(copies, 1);
        // Moving down, removing the source shifts the target up one, so the team lands at target;
        // moving up it lands at target + 1. For source 1 and target 6, team 7 drops to row 5 and
        // the moved team goes in at row 6.
        const qsizetype at = source < target ? target : target + 1;
        QCOMPARE(teams[at].header, moved.header);
    }

    // A team moved onto itself is refused and the list stays as it was. rowText joins number,
    // header and heeler with two spaces between each.
    void moveOntoItselfIsRefused()
    {
        TeamList teams = numbered({"1", "2"});
        QVERIFY(!teammove::move(teams, 1, 1));
        QCOMPARE(numbersOf(teams), QStringList({"1", "2"}));
        QCOMPARE(teammove::rowText(teams[0]), QStringLiteral(" 1  03.0  H  1  04.0  L  1"));
    }

    // Thirty-four teams share one long heeler name; only team 1 gets a shorter heeler so its row
    // can be checked whole.
    void runSheetLayout()
    {
        RecordingPrinter printer;
        TeamList teams;
        for (int i = 1; i <= 34; ++i)
            teams.append({u' ' + QString::number(i), QStringLiteral("03.5  JOE  ADAMS"),
                          QStringLiteral("04.0  A VERY LONG HEELER NAME INDEED  SMITH")});
        teams[0].heeler = QStringLiteral("03.0  TOM  BAKER");
        const HandicapTable handicaps({"0", "0", "0", "0", "1.5", "3"}); // totals 2..7
        teamprints::printRunSheet(printer, QStringLiteral("Spring Jackpot"), 7, teams, handicaps);
        QCOMPARE(printer.pageCount(), 2);
        QVERIFY(printer.ended());

        const auto page1 = textsOnPage(printer, 1);
        // Event name 24 pt centred at 720, roping 360 below it.
        QCOMPARE(page1[0].text, QStringLiteral("Spring Jackpot"));
        QCOMPARE(page1[0].font.size, 24.0);
        QCOMPARE(page1[0].font.name, QStringLiteral("Courier New"));
        QCOMPARE(page1[0].y1, 720.0);
        // The 14 characters of the name measure 14 × 240 = 3360, so centring on the 12240-wide
        // page gives (12240 - 3360) / 2 = 4440.
        QCOMPARE(page1[0].x1, (12240 - 14 * 240.0) / 2);
        QCOMPARE(page1[1].text, QStringLiteral("#  7  Roping"));
        // The 24 pt title takes 24 × 24 = 576 below its top at 720, and the roping line sits 360
        // further down, at 1656.
        QCOMPARE(page1[1].y1, 720 + 24 * 24.0 + 360);
        QCOMPARE(page1[2].text, QStringLiteral("Team"));
        QCOMPARE(page1[2].x1, 945.0);
        QCOMPARE(page1[6].text, QStringLiteral("PEN"));
        QCOMPARE(page1[6].font.size, 12.0);

        // Team 1: 3.5 + 3 = 6.5 rounds to 6, as result posting applies it -> "-1.5".
        const auto first = page1.mid(9);
        QCOMPARE(first[0].text, QStringLiteral(" 1"));
        QCOMPARE(first[0].x1, 820.0);
        QCOMPARE(first[0].y1, 3070.0);
        QCOMPARE(first[1].text, QStringLiteral("JOE  ADAMS"));
        QCOMPARE(first[1].x1, 2100.0);
        QCOMPARE(first[2].text, QStringLiteral("TOM  BAKER"));
        QCOMPARE(first[2].x1, 5340.0);
        QCOMPARE(first[3].text, QStringLiteral("-1.5"));
        QCOMPARE(first[3].x1, 10020.0);
        // Team 2: 3.5 + 4 = 7.5 rounds to 8, beyond the #7 table: no handicap, as posting gives
        // none; its long name is cut to fit.
        QCOMPARE(first[4].text, QStringLiteral(" 2"));
        QCOMPARE(first[4].y1, 3430.0);
        // Cut to the 3120 width of the heeler column; the text left must be a start of the full
        // name.
        QVERIFY(first[6].x2 - first[6].x1 <= 3120);
        QVERIFY(QStringLiteral("A VERY LONG HEELER NAME INDEED  SMITH").startsWith(first[6].text));
        QCOMPARE(first[7].text, QStringLiteral(" 3"));

        // 33 teams on the first page, the 34th on the second with the full head again.
        QCOMPARE(textsOnPage(printer, 2)[0].text, QStringLiteral("Spring Jackpot"));
        // The last text on page 2 is team 34's heeler at the heeler column, so that row prints
        // nothing after the heeler.
        QCOMPARE(textsOnPage(printer, 2).last().x1, 5340.0);
        // Thirty-three teams on page 1 leave 32 gaps between rows, one dotted line in each.
        int dotted = 0;
        for (const auto& item : printer.items())
            dotted += item.kind == RecordingPrinter::Item::Kind::Line &&
                      item.style == Printer::LineStyle::Dot && item.page == 1;
        QCOMPARE(dotted, 32);
        // Frame and heading rule.
        const auto& box = printer.items()[2];
        QCOMPARE(box.kind, RecordingPrinter::Item::Kind::Box);
        QCOMPARE(QList<double>({box.x1, box.y1, box.x2, box.y2}),
                 QList<double>({720, 2520, 720 + 10602, 2520 + 12340}));
    }

    // Roping 99 prints "Open Roping" and no handicap, so the heeler is the last text. handicapText
    // also gives an empty string for 5.0 + 5.0 on a one-entry table.
    void runSheetWithoutHandicapsForAnOpenRoping()
    {
        RecordingPrinter printer;
        const HandicapTable handicaps({"1", "1", "1"});
        teamprints::printRunSheet(printer, QStringLiteral("Open"), 99,
                                  {{" 1", "03.0  A  B", "01.0  C  D"}}, handicaps);
        const auto texts = printer.texts();
        QCOMPARE(texts[1].text, QStringLiteral("Open Roping"));
        QCOMPARE(texts.last().text, QStringLiteral("C  D"));
        QCOMPARE(teamprints::handicapText(HandicapTable({"1"}), {" 1", "05.0  A", "05.0  B"}),
                 QString());
    }

    // A name is cut to the longest start that fits, as cutting one character at a time from the
    // end would leave it, with a few measures whatever its length.
    void nameCutToTheLongestStartThatFits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("width");
        // Fifteen Ws measure 15 × 200 = 3000, equal to the width, so the name stays whole: only a
        // wider text is cut.
        QTest::newRow("fits whole") << "JOE  ADAMS" << 3120.0;
        QTest::newRow("exactly the width") << "WWWWWWWWWWWWWWW" << 3000.0;
        QTest::newRow("wide letters") << "WILLIAM MAXIMILIAN WORTHINGTON" << 3120.0;
        // Eighty Is measure 4800; the longest start within 3120 is 52 Is, which measure exactly
        // 3120.
        QTest::newRow("narrow letters") << QString(80, u'I') + u'W' << 3120.0;
        // A single W already measures 200, more than 150, so the expected result is empty.
        QTest::newRow("first letter too wide") << "WADE" << 150.0;
        QTest::newRow("empty") << "" << 3120.0;
    }
    // The expected result comes from chopping one character at a time until the text fits; fitted
    // must return the same string.
    void nameCutToTheLongestStartThatFits()
    {
        QFETCH(QString, name);
        QFETCH(double, width);
        ProportionalPrinter printer;
        QString byCharacter = name;
        while (!byCharacter.isEmpty() && printer.textWidth(byCharacter) > width)
            byCharacter.chop(1);
        // Clears the measures taken while working out the expected result, so only fitted's own
        // calls are counted.
        printer.measures = 0;
        QCOMPARE(teamprints::fitted(printer, name, width), byCharacter);
        // Eighty-one characters would need far more than 8 measures if every start were tried.
        QVERIFY(printer.measures <= 8);
    }

    // Every fifth line starting with the second is a single space; those blank lines still take a
    // row.
    void exceptionReportPages()
    {
        RecordingPrinter printer;
        QStringList lines;
        for (int i = 0; i < 45; ++i)
            lines.append(i % 5 == 1 ? QStringLiteral(" ") : QStringLiteral("03.0  JOE  %1").arg(i));
        teamprints::printExceptionReport(printer, QStringLiteral("Spring Jackpot"), 8, lines);
        QCOMPARE(printer.pageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            const auto texts = textsOnPage(printer, page);
            // Each page repeats the three heading lines; page 1 holds 40 report lines and page 2
            // the remaining 5.
            QCOMPARE(texts.size(), 3 + (page == 1 ? 40 : 5));
            QCOMPARE(texts[0].text, QStringLiteral("Spring Jackpot"));
            QCOMPARE(texts[1].text, QStringLiteral("#  8  Roping"));
            QCOMPARE(texts[2].text, QStringLiteral("Exception Report"));
            QCOMPARE(texts[2].y1, 1800 + 24 * 24.0);
            QCOMPARE(texts[2].font.size, 16.0);
            QCOMPARE(texts[3].x1, 945.0);
            // The first report line sits below the 24 pt name, the 16 pt heading and a further
            // 720: 1800 + 576 + 384 + 720 = 3480. Each following line is 12 × 24 = 288 lower.
            QCOMPARE(texts[3].y1, 1800 + 24 * 24.0 + 16 * 24.0 + 720);
            QCOMPARE(texts[4].y1, texts[3].y1 + 12 * 24.0);
        }
        QCOMPARE(textsOnPage(printer, 2)[3].text, QStringLiteral("03.0  JOE  40"));
        QVERIFY(printer.ended());
    }

    // initialValues gives one row fewer than the roping number: 4 rows for a #5 roping, all empty
    // while the file is missing.
    void handicapRows()
    {
        TestProgram p;
        const QString path = p.path("R@tr001.DAT");
        QCOMPARE(handicapsheet::rowCaption(2), QStringLiteral("#2 Rated Team Adjustment"));
        QCOMPARE(handicapsheet::initialValues(path, 5), QStringList({"", "", "", ""}));
        QVERIFY(handicapsheet::save(path, {"0", "", "1.5", "3"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A blank row is written as "0", and every row ends in CRLF.
        QCOMPARE(f.readAll(), QByteArray("0\r\n0\r\n1.5\r\n3\r\n"));
        f.close();
        // Rows follow the roping number, not the file's length.
        QCOMPARE(handicapsheet::initialValues(path, 7),
                 QStringList({"0", "0", "1.5", "3", "", ""}));
        QCOMPARE(handicapsheet::initialValues(path, 3), QStringList({"0", "0"}));
        // Rows that are all blank or zero, even "0.0", remove the file rather than writing one.
        QVERIFY(handicapsheet::save(path, {"", " ", "0", "0.0"}));
        QVERIFY(!QFile::exists(path));
    }

    void handicapKeys_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digit") << QChar(u'7') << true;
        QTest::newRow("point") << QChar(u'.') << true;
        QTest::newRow("backspace") << QChar(u'\b') << true;
        QTest::newRow("minus") << QChar(u'-') << false;
        QTest::newRow("letter") << QChar(u'a') << false;
        QTest::newRow("arabic digit") << QChar(0x0663) << false;
    }
    // Takes ASCII digits, the point and backspace only; a minus, a letter or a digit from another
    // script is refused.
    void handicapKeys()
    {
        QFETCH(QChar, key);
        QFETCH(bool, accepted);
        QCOMPARE(handicapsheet::acceptsKey(key), accepted);
    }
};

QTEST_GUILESS_MAIN(TestTeamSheets)
#include "test_teamsheets.moc"
