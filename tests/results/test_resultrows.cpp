/*
 * Checks how result rows are totalled with handicaps, how they are written to and read from the
 * semicolon-separated result files, and how they are posted through ResultPosting against a copied
 * event folder. The functions in results, resultfile and teamprints are called directly with
 * table-driven rows. The posting tests set the current event with useEvent, then open, enter and
 * reload postings, and compare the files they leave against a golden folder byte for byte. One
 * test ties the run sheet printed for the ropers to the handicap that posting applies.
 */
#include "platform/numbertext.h"
#include "platform/textfile.h"
#include "results/resultposting.h"
#include "results/resultrows.h"
#include "support/testdir.h"
#include "teams/handicaptable.h"
#include "teams/teamprints.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <limits>

namespace {

// The roping number defaults to 8, the value that reload reads back from the copied golden input.
void useEvent(TestProgram& p, double ropingNumber = 8)
{
    p.state().event.name = QStringLiteral("Spring Jackpot");
    p.state().event.file = QStringLiteral("R$TR001.DAT");
    p.state().event.ropingNumber = ropingNumber;
}

// Compares every file of the expected folder with the program directory's.
void compareWithGolden(TestProgram& p, const QString& folder)
{
    // Only the files in the expected folder are compared, so extra files in the program directory
    // go unchecked; an empty expected folder fails the test.
    const QDir expected(TestProgram::sourcePath(folder));
    const QStringList names = expected.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QCOMPARE(bytesOf(p.path(name)), bytesOf(expected.filePath(name)));
}

} // namespace

class TestResultRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // entered is the total shown as a time is typed, and reloaded is the total rebuilt when a file
    // is reopened. A time that is empty, unreadable or 0 makes the entered total 0, while the
    // reloaded total still adds penalty and handicap, for example 5 − 1 = 4.
    void totals_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("handicap");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("reloaded");
        // 7.2 + 5 − 1 = 11.2; totalText puts a leading space before the number.
        QTest::newRow("time penalty handicap") << "7.2"
                                               << "5"
                                               << "-1"
                                               << " 11.2"
                                               << " 11.2";
        QTest::newRow("no time, entry keeps 0") << ""
                                                << "5"
                                                << "-1"
                                                << " 0"
                                                << " 4";
        QTest::newRow("time 0") << "0"
                                << ""
                                << "-1"
                                << " 0"
                                << " -1";
        QTest::newRow("unreadable time counts 0") << "abc"
                                                  << "2"
                                                  << "-0.0"
                                                  << " 0"
                                                  << " 2";
        QTest::newRow("no table") << "8.25"
                                  << ""
                                  << "-0.0"
                                  << " 8.25"
                                  << " 8.25";
        // 6 + 0 − 0.5 = 5.5.
        QTest::newRow("half handicap") << "6"
                                       << "0"
                                       << "-0.5"
                                       << " 5.5"
                                       << " 5.5";
        // Only the leading number of each field is read: 9.5 + 5 − 2 = 12.5.
        QTest::newRow("trailing text") << "9.5s"
                                       << "5 sec"
                                       << "-2"
                                       << " 12.5"
                                       << " 12.5";
    }
    void totals()
    {
        QFETCH(QString, time);
        QFETCH(QString, penalty);
        QFETCH(QString, handicap);
        ResultRow row;
        row.time = time;
        row.penalty = penalty;
        row.handicap = handicap;
        QFETCH(QString, entered);
        QCOMPARE(results::totalText(results::enteredTotal(row)), entered);
        QFETCH(QString, reloaded);
        QCOMPARE(results::totalText(results::reloadedTotal(row)), reloaded);
    }

    // The table's entries start at total 2, so the seventh entry is for total 8. A rating total
    // outside 2..8, or no table at all, gives -0.0.
    void handicapText_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<double>("ratingTotal");
        QTest::addColumn<QString>("expected");
        // Entries for totals 2..8: 0 0 0 0 1 .5 2
        QTest::newRow("7.5 uses the entry of 8") << true << 7.5 << "-2";
        QTest::newRow("6.5 uses the entry of 6") << true << 6.5 << "-1";
        // The entry ".5" is posted as "-0.5".
        QTest::newRow("leading point gets a 0") << true << 7.0 << "-0.5";
        QTest::newRow("0 becomes 0.0") << true << 3.0 << "-0.0";
        QTest::newRow("beyond the table") << true << 10.0 << "-0.0";
        QTest::newRow("below the table") << true << 1.0 << "-0.0";
        QTest::newRow("no table") << false << 7.0 << "-0.0";
        // Damaged ratings in a team or result file: no overflow in the rounding.
        QTest::newRow("rating total 1e10") << true << 1e10 << "-0.0";
        QTest::newRow("rating 9999999999.0 twice") << true << 2 * 9999999999.0 << "-0.0";
        QTest::newRow("hugely negative") << true << -1e300 << "-0.0";
        QTest::newRow("infinite") << true << std::numeric_limits<double>::infinity() << "-0.0";
        QTest::newRow("not a number") << true << std::numeric_limits<double>::quiet_NaN() << "-0.0";
    }
    void handicapText()
    {
        QFETCH(bool, withTable);
        QFETCH(double, ratingTotal);
        // An empty optional stands for having no handicap table.
        std::optional<HandicapTable> table;
        if (withTable)
            table = HandicapTable({"0", "0", "0", "0", "1", ".5", "2"});
        QFETCH(QString, expected);
        QCOMPARE(results::handicapText(table, ratingTotal), expected);
    }

    // The run sheet the ropers read shows the handicap result posting applies, for every
    // rating total a numbered roping can give, halves included.
    void runSheetShowsThePostedHandicap()
    {
        // Entries are total × 0.25, so every total has its own handicap and any mismatch shows;
        // the entry for total 9 is left empty.
        QStringList entries; // totals 2..20, each entry different, one of them empty
        for (int total = 2; total <= 20; ++total)
            entries.append(total == 9 ? QString() : QString::number(total * 0.25));
        const HandicapTable table(entries);
        // Halves 4..40 cover every rating total from 2 to 20 in steps of 0.5. Each total is split
        // into a header rating of 1 or 10, with the rest going to the heeler.
        for (int halves = 4; halves <= 40; ++halves) {
            const double total = halves / 2.0;
            const double header = total <= 10 ? 1.0 : 10.0;
            const Team team{QStringLiteral(" 1"), entrytext::make(header, QStringLiteral("A  B")),
                            entrytext::make(total - header, QStringLiteral("C  D"))};
            const QString printed = teamprints::handicapText(table, team);
            const QString posted = results::handicapText(table, total);
            const QByteArray where = QByteArray::number(total);
            // An empty printed handicap, as for total 9, must be posted as -0.0.
            if (printed.isEmpty()) {
                QVERIFY2(posted == QLatin1String("-0.0"), where);
                continue;
            }
            // Compared as numbers rather than as text.
            QVERIFY2(numbertext::decimalValue(printed) == numbertext::decimalValue(posted),
                     where + ": printed " + printed.toLatin1() + ", posted " + posted.toLatin1());
        }
        // The case the operator saw: 6.5 printed -2 and posted -1.5.
        const HandicapTable sixAndSeven({"0", "0", "0", "0", "1.5", "2"});
        // 3.5 + 3.0 = 6.5, which rounds to 6. The table's fifth entry, the one for total 6, is
        // 1.5, so both paths must give -1.5.
        const Team team{QStringLiteral(" 1"), QStringLiteral("03.5  A  B"),
                        QStringLiteral("03.0  C  D")};
        QCOMPARE(teamprints::handicapText(sixAndSeven, team), QStringLiteral("-1.5"));
        QCOMPARE(results::handicapText(sixAndSeven, 6.5), QStringLiteral("-1.5"));
    }

    void readingWithMissingFields()
    {
        // Fields are split on ';' and trimmed; the fields after the time are absent and come back
        // empty.
        const ResultRow row = resultfile::parse(QStringLiteral("; 7 ; A B & C D ; 8.1"));
        QCOMPARE(row.team, QStringLiteral("7"));
        QCOMPARE(row.ropingTeam, QStringLiteral("A B & C D"));
        QCOMPARE(row.time, QStringLiteral("8.1"));
        QVERIFY(row.penalty.isEmpty() && row.total.isEmpty() && row.cumulative.isEmpty());
        // An empty line parses to a default row.
        QCOMPARE(resultfile::parse(QString()), ResultRow{});
    }

    void separators()
    {
        ResultRow row{" 3", "A & B", "7", "1", "-0.0", " 8", "", "6", "12.5"};
        // line puts ';' first and then joins the fields with " ; ", keeping each field's own
        // spacing, so " 8" appears after two spaces. parse trims, so the total comes back as "8".
        QCOMPARE(resultfile::line(row),
                 QStringLiteral("; 3 ; A & B ; 7 ; 1 ; -0.0 ;  8 ; 6 ; 12.5"));
        ResultRow back = resultfile::parse(resultfile::line(row));
        QCOMPARE(back.cumulative, QStringLiteral("12.5"));
        QCOMPARE(back.total, QStringLiteral("8"));
    }

    // A go-round built from the team file, posted and written, then reloaded.
    void goRoundWrittenAndReloaded()
    {
        TestProgram p;
        // Copies the golden input folder into the program directory.
        p.copyFrom(QStringLiteral("tests/results/golden/goround/input"));
        useEvent(p);
        ResultPosting posting(p.ctx);
        // Opening with no result file builds four rows from the team file and writes R#tr001A.DAT.
        QVERIFY(posting.open());
        QCOMPARE(posting.rows().size(), 4);
        QCOMPARE(posting.rows()[1].ropingTeam, QStringLiteral("AL BEAN & CY DALE"));
        QCOMPARE(posting.rows()[1].handicap, QStringLiteral("-2"));
        QCOMPARE(posting.rows()[2].handicap, QStringLiteral("-1"));
        QCOMPARE(posting.caption(), QStringLiteral("Determine Winner"));
        QVERIFY(!posting.progressiveShown());
        QVERIFY(QFile::exists(p.path(QStringLiteral("R#tr001A.DAT"))));

        posting.enter(0, ResultPosting::TimeColumn, QStringLiteral("7.2"));
        posting.enter(0, ResultPosting::PenaltyColumn, QStringLiteral("5"));
        // 7.2 + 5 − 0.5 = 11.7; the 0.5 is row 0's handicap, as the handicap-free total of 12.2
        // further down confirms.
        QCOMPARE(posting.rows()[0].total, QStringLiteral(" 11.7"));
        posting.enter(1, ResultPosting::TimeColumn, QStringLiteral("8"));
        posting.enter(3, ResultPosting::TimeColumn, QStringLiteral("9.5"));
        posting.enter(3, ResultPosting::PenaltyColumn, QStringLiteral("0"));
        // No explicit save is called, so the entries must already be in the files being compared.
        compareWithGolden(p, QStringLiteral("tests/results/golden/goround/expected"));

        // Reopening shows the times as entered; an untimed team's total becomes its handicap.
        ResultPosting again(p.ctx);
        QVERIFY(again.open());
        QCOMPARE(again.rows()[0].time, QStringLiteral("7.2"));
        QCOMPARE(again.rows()[0].total, QStringLiteral(" 11.7"));
        // Row 2 was never timed, so its total is its handicap alone, -1.
        QCOMPARE(again.rows()[2].total, QStringLiteral(" -1"));

        // A handicap changed in between changes the totals.
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R@tr001.DAT")),
                                     {"0", "0", "0", "0", "1", "3", "2"}));
        ResultPosting changed(p.ctx);
        QVERIFY(changed.open());
        QCOMPARE(changed.rows()[0].handicap, QStringLiteral("-3"));
        QCOMPARE(changed.rows()[0].total, QStringLiteral(" 9.2"));

        // Without a handicap file every handicap is -0.0 and totals are time + penalty.
        QFile::remove(p.path(QStringLiteral("R@tr001.DAT")));
        ResultPosting none(p.ctx);
        QVERIFY(none.open());
        for (const ResultRow& row : none.rows())
            QCOMPARE(row.handicap, QStringLiteral("-0.0"));
        // 7.2 + 5 with no handicap = 12.2.
        QCOMPARE(none.rows()[0].total, QStringLiteral(" 12.2"));
    }

    void eventWithoutTeamsGetsEmptyFile()
    {
        TestProgram p;
        useEvent(p);
        ResultPosting posting(p.ctx);
        // Without a team file, open still succeeds: it writes an empty result file and a one-line
        // R#tr001P.DAT ending in CRLF.
        QVERIFY(posting.open());
        QVERIFY(posting.rows().isEmpty());
        QCOMPARE(bytesOf(p.path(QStringLiteral("R#tr001A.DAT"))), QByteArray());
        QCOMPARE(bytesOf(p.path(QStringLiteral("R#tr001P.DAT"))), QByteArray(";1;1\r\n"));
    }

    void noEventSelected()
    {
        TestProgram p;
        ResultPosting posting(p.ctx);
        // With no event chosen, open refuses with exactly one message, and the enter that follows
        // writes no R# file.
        QVERIFY(!posting.open());
        QCOMPARE(p.prompter().messages().size(), 1);
        posting.enter(0, ResultPosting::TimeColumn, QStringLiteral("5")); // nothing to do
        QVERIFY(QDir(p.dir()).entryList({QStringLiteral("R#*")}, QDir::Files).isEmpty());
    }

    void reloadNeedsTheRegistrationFile()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/results/golden/goround/input"));
        // Starts with roping number 3 so the test can see reload replace it with the 8 read back
        // from the files.
        useEvent(p, 3);
        ResultPosting posting(p.ctx);
        QVERIFY(posting.reload());
        QCOMPARE(p.state().event.ropingNumber, 8.0);
        QCOMPARE(posting.ropingText(), QStringLiteral("#  8  Roping"));
        // An event file that is not there makes reload fail with the directory-missing message.
        p.state().event.file = QStringLiteral("R$TR002.DAT");
        QVERIFY(!posting.reload());
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Team Roping Event Directory Missing"));
        // A roping number of 99 is captioned "Open Roping" rather than numbered.
        p.state().event.ropingNumber = 99;
        QCOMPARE(posting.ropingText(), QStringLiteral("Open Roping"));
    }

    void laterGoRoundWithoutFileKeepsFirstGoRound()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/results/golden/goround/input"));
        useEvent(p);
        // The P file names a later go-round while the A file already holds one row.
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R#tr001P.DAT")), {"; 2; 2"}));
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R#tr001A.DAT")), {"; 1 ; A & B ; 7"}));
        ResultPosting posting(p.ctx);
        // All four team rows still come up, the existing A file is left byte for byte, and a file
        // for the later go-round is created.
        QVERIFY(posting.open());
        QCOMPARE(posting.rows().size(), 4);
        QCOMPARE(bytesOf(p.path(QStringLiteral("R#tr001A.DAT"))),
                 QByteArray("; 1 ; A & B ; 7\r\n"));
        QVERIFY(QFile::exists(p.path(QStringLiteral("R#tr0012.DAT"))));
    }
};

// Runs without a GUI application, as these tests make no widgets.
QTEST_GUILESS_MAIN(TestResultRows)
#include "test_resultrows.moc"
