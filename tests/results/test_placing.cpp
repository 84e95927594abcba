/*
 * Tests how progressive ropings rank teams. It covers the file that keeps the count of go-rounds
 * and the current go-round, the captions drawn from that state, the order of totals, and the
 * ResultPosting screen that posts times, advances go-rounds and ranks the event with prizes at the
 * end. The helpers set the event fields, read cells back as trimmed text, read a file with a
 * visible marker when it is missing, and write a three-place jackpot. In the longer tests each
 * step depends on files written by earlier steps in the same TestProgram directory. Each prompter
 * answer is queued before the press that asks for it.
 */
#include "platform/textfile.h"
#include "results/jackpot.h"
#include "results/placing.h"
#include "results/resultposting.h"
#include "support/testdir.h"

#include <QFile>
#include <QTest>

namespace {

// Gives the event a name, file and roping number; the tests that open a ResultPosting call this
// after copying the golden input.
void useEvent(TestProgram& p)
{
    p.state().event.name = QStringLiteral("Spring Jackpot");
    p.state().event.file = QStringLiteral("R$TR001.DAT");
    p.state().event.ropingNumber = 8;
}

// Reads column c of every row through ResultPosting::cell and trims it, so padded values such as "
// 9.1" compare as "9.1".
QStringList column(const ResultRows& rows, int c)
{
    QStringList out;
    for (const ResultRow& row : rows)
        out.append(ResultPosting::cell(row, c).trimmed());
    return out;
}

QStringList fileLines(TestProgram& p, const QString& name)
{
    // A file that cannot be read yields the single line "<missing>", so a failed comparison shows
    // a value instead of dereferencing an empty optional.
    return textfile::readLines(p.path(name)).value_or(QStringList{QStringLiteral("<missing>")});
}

void writeJackpot(TestProgram& p)
{
    JackpotDefinition def;
    def.places = 3;
    def.totalJackpot = QStringLiteral("1000");
    // Places 1 and 2 are flagged true and place 3 false; against the 1000 total the tests expect
    // $500.00, $300.00 and $200.00, so true reads as a percentage of the total and false as a
    // fixed amount.
    def.amounts = {{"50", true}, {"30", true}, {"200", false}};
    QVERIFY(jackpotfile::write(p.path(QStringLiteral("R#tr001J.DAT")), def));
}

// Only team, time and total are set; every other field keeps its ResultRow default.
ResultRow timedRow(const QString& team, const QString& time, const QString& total)
{
    ResultRow row;
    row.team = team;
    row.time = time;
    row.total = total;
    return row;
}

} // namespace

class TestPlacing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void progressiveFile()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("R#tr001P.DAT"));
        // A missing file reads as nothing; writeInitial then stores a count of 1 and go-round 1.
        QVERIFY(!progressivefile::read(path));
        QVERIFY(progressivefile::writeInitial(path));
        QCOMPARE(fileLines(p, QStringLiteral("R#tr001P.DAT")), QStringList{";1;1"});
        // write pads each number to two characters, so {3, 2} is stored as "; 3; 2".
        QVERIFY(progressivefile::write(path, {3, 2}));
        QCOMPARE(fileLines(p, QStringLiteral("R#tr001P.DAT")), QStringList{"; 3; 2"});
        QCOMPARE(*progressivefile::read(path), (GoRoundState{3, 2}));
        // Damaged values are brought into range.
        QVERIFY(textfile::writeLines(path, {";0;x"}));
        // A zero count and a non-numeric go-round both read back as 1.
        QCOMPARE(*progressivefile::read(path), (GoRoundState{1, 1}));
    }

    void captions()
    {
        // The caption names the current go-round and the count; on the last go-round it becomes
        // "Determine Winner".
        QCOMPARE(placing::roundCaption({3, 1}), QStringLiteral("End Round  1 of 3"));
        QCOMPARE(placing::roundCaption({3, 3}), QStringLiteral("Determine Winner"));
        QCOMPARE(placing::completeCaption({3, 2}), QStringLiteral("Complete Rnd 2"));
        QCOMPARE(placing::completeCaption({1, 1}), QStringLiteral("Determine Winner"));
        // An event whose count fell below its go-round still has a last go-round.
        QCOMPARE(placing::roundCaption({2, 3}), QStringLiteral("Determine Winner"));
    }

    void rankingLine()
    {
        // The row's fields are trimmed (" 2" becomes "2") and set between " ; ", and the key 7
        // appears first as 007.000 and again as the last field.
        ResultRow row{" 2", "A & B", "8", "", "-1", " 7", "", "7.5", ""};
        QCOMPARE(placing::rankingLine(row, 7),
                 QStringLiteral("007.000 ; 2 ; A & B ; 8 ;  ; -1 ; 7 ; 7.5 ; 7"));
    }

    void singleGoRoundRanking()
    {
        const ResultRows rows = {timedRow("1", "9.1", " 9.1"), timedRow("2", "", " -1"),
                                 timedRow("3", "8.4", " 8.4")};
        // An untimed team, with an empty time and total " -1", ranks last, shown with total 0 and
        // cumulative 999.
        const ResultRows ranked = placing::rank(rows, {1, 1});
        QCOMPARE(column(ranked, ResultPosting::TeamColumn), (QStringList{"3", "1", "2"}));
        QCOMPARE(column(ranked, ResultPosting::TotalColumn), (QStringList{"8.4", "9.1", "0"}));
        QCOMPARE(column(ranked, ResultPosting::CumulativeColumn),
                 (QStringList{"8.4", "9.1", "999"}));
    }

    void orderOfTotals_data()
    {
        // Each row gives the totals of teams 1, 2 and 3 in that order. Totals rank ascending as
        // numbers, so -2 comes before -0.5 and 999.9 before 1000.5, while equal totals fall back
        // to the team text.
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("equal totals by team text")
            << QStringList{"7", "7", "6"} << QStringList{"3", "1", "2"};
        QTest::newRow("1000 and above after the rest")
            << QStringList{"1000.5", "999.9", "12"} << QStringList{"3", "2", "1"};
        QTest::newRow("negative first")
            << QStringList{"5", "-0.5", "-2"} << QStringList{"3", "2", "1"};
    }
    void orderOfTotals()
    {
        QFETCH(QStringList, totals);
        ResultRows rows;
        // Team numbers follow row position, and every team gets time 5 so that all of them count
        // as timed.
        for (int i = 0; i < totals.size(); ++i)
            rows.append(timedRow(QString::number(i + 1), QStringLiteral("5"), totals[i]));
        // The team numbers 1..3; for equal totals "10" would come before "2".
        const ResultRows ranked = placing::rank(rows, {2, 1});
        QFETCH(QStringList, order);
        QCOMPARE(column(ranked, ResultPosting::TeamColumn), order);
    }

    void teamNumberTextOrder()
    {
        const ResultRows rows = {timedRow("2", "7", " 7"), timedRow("10", "7", " 7")};
        // With equal totals "10" ranks before "2", which shows that ties compare the team text and
        // not its numeric value.
        QCOMPARE(column(placing::rank(rows, {1, 1}), 0), (QStringList{"10", "2"}));
    }

    // Three go-rounds, from the first posting to the final ranking and its prizes.
    void threeGoRounds()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/results/golden/progressive/input"));
        useEvent(p);
        // Saving a count of 3 when no file exists starts the event at go-round 1.
        QVERIFY(progressions::save(p.path(QStringLiteral("R#tr001P.DAT")), QStringLiteral("3"),
                                   p.prompter()));
        QCOMPARE(fileLines(p, QStringLiteral("R#tr001P.DAT")), QStringList{"; 3; 1"});

        ResultPosting posting(p.ctx);
        QVERIFY(posting.open());
        QVERIFY(posting.progressiveShown());
        QCOMPARE(posting.caption(), QStringLiteral("End Round  1 of 3"));
        // Rows 0, 2 and 3 hold teams 1, 3 and 4, with times 8, 6 and 7; row 1 (team 2) stays
        // untimed.
        posting.enter(0, ResultPosting::TimeColumn, QStringLiteral("8"));
        posting.enter(2, ResultPosting::TimeColumn, QStringLiteral("6"));
        posting.enter(3, ResultPosting::TimeColumn, QStringLiteral("7"));

        // The queued No answers the question about an undefined jackpot, so the callback that
        // would open the jackpot screen never runs.
        p.prompter().queueAnswer(Prompter::Answer::No); // no jackpot yet
        int jackpotOpened = 0;
        posting.pressGoRound([&] { ++jackpotOpened; });
        QCOMPARE(jackpotOpened, 0);
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Winner Jackpot Not Defined - Define Now?"));
        // Only the three timed teams go on, ordered by time: team 3 at 6, team 4 at 7, team 1 at
        // 8. The untimed team drops out, and the time column is cleared for go-round 2.
        QCOMPARE(column(posting.rows(), 0), (QStringList{"3", "4", "1"}));
        QCOMPARE(column(posting.rows(), ResultPosting::TimeColumn), (QStringList{"", "", ""}));
        QCOMPARE(posting.caption(), QStringLiteral("End Round  2 of 3"));
        QCOMPARE(fileLines(p, QStringLiteral("R#tr001P.DAT")), QStringList{"; 3; 2"});
        // The go-round 2 file lists only the teams that advance; its first line is team 3, with
        // cumulative 6 as its last field.
        const QStringList round2 = fileLines(p, QStringLiteral("R#tr0012.DAT"));
        QCOMPARE(round2.size(), 3);
        QCOMPARE(round2[0], QStringLiteral("; 3 ; ED FOX & GUS HALE ;  ;  ; -0.0 ;  ; 6.5 ; 6"));
        // Go-round 1 keeps its posted times.
        QVERIFY(
            fileLines(p, QStringLiteral("R#tr001A.DAT"))[0].contains(QStringLiteral(" ; 8 ; ")));

        // A reopened screen continues in go-round 2.
        ResultPosting reopened(p.ctx);
        // A new screen reads the current go-round from the progressive file and shows the
        // cumulative totals carried over from go-round 1.
        QVERIFY(reopened.open());
        QCOMPARE(reopened.caption(), QStringLiteral("End Round  2 of 3"));
        QCOMPARE(column(reopened.rows(), ResultPosting::CumulativeColumn),
                 (QStringList{"6", "7", "8"}));
        reopened.enter(0, ResultPosting::TimeColumn, QStringLiteral("5")); // team 3: 11
        reopened.enter(1, ResultPosting::TimeColumn, QStringLiteral("4")); // team 4: 11
        reopened.enter(2, ResultPosting::TimeColumn, QStringLiteral("6")); // team 1: 14
        p.prompter().queueAnswer(Prompter::Answer::No);
        reopened.pressGoRound({});
        QCOMPARE(reopened.caption(), QStringLiteral("Determine Winner"));
        // Teams 3 and 4 tie at 11, and the team text keeps 3 ahead of 4.
        QCOMPARE(column(reopened.rows(), 0), (QStringList{"3", "4", "1"}));
        QCOMPARE(column(reopened.rows(), ResultPosting::CumulativeColumn),
                 (QStringList{"11", "11", "14"}));

        // The last go-round, with a jackpot defined when asked.
        reopened.enter(0, ResultPosting::TimeColumn, QStringLiteral("5")); // team 3: 16
        reopened.enter(1, ResultPosting::TimeColumn, QStringLiteral("6")); // team 4: 17
        reopened.enter(2, ResultPosting::TimeColumn, QStringLiteral("1")); // team 1: 15
        // The file is read before the final press, so the later comparison proves that the press
        // writes nothing to it.
        const QStringList round3 = fileLines(p, QStringLiteral("R#tr0013.DAT"));
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        // The Yes answer runs the callback, which writes the jackpot file that the prizes are then
        // computed from.
        reopened.pressGoRound([&] { writeJackpot(p); });
        // The final ranking orders teams by cumulative total: team 1 at 15, team 3 at 16, team 4
        // at 17.
        QCOMPARE(column(reopened.rows(), 0), (QStringList{"1", "3", "4"}));
        QCOMPARE(column(reopened.rows(), ResultPosting::TotalColumn),
                 (QStringList{"15", "16", "17"}));
        QCOMPARE(column(reopened.rows(), ResultPosting::PrizeColumn),
                 (QStringList{"$500.00", "$300.00", "$200.00"}));
        QVERIFY(reopened.printEnabled());
        QVERIFY(!reopened.goRoundEnabled());
        QVERIFY(reopened.prizesShown());
        // Nothing is written by the final ranking.
        QCOMPARE(fileLines(p, QStringLiteral("R#tr0013.DAT")), round3);
        // After the final ranking the progressive file still holds go-round 3.
        QCOMPARE(fileLines(p, QStringLiteral("R#tr001P.DAT")), QStringList{"; 3; 3"});

        // Determining the winner again after reopening gives the same ranking.
        ResultPosting last(p.ctx);
        QVERIFY(last.open());
        // Reopened, the screen shows the saved go-round order with no prizes until the winner is
        // determined again.
        QCOMPARE(column(last.rows(), 0), (QStringList{"3", "4", "1"}));
        QVERIFY(column(last.rows(), ResultPosting::PrizeColumn).join(QString()).isEmpty());
        // Counting the messages before the press shows that the jackpot question is skipped once
        // the jackpot file exists.
        const int asked = int(p.prompter().messages().size());
        last.pressGoRound({});
        QCOMPARE(int(p.prompter().messages().size()), asked); // the jackpot exists now
        QCOMPARE(column(last.rows(), ResultPosting::PrizeColumn),
                 (QStringList{"$500.00", "$300.00", "$200.00"}));

        // A time re-entered under the final ranking shows a cumulative total like its
        // neighbours (team 1: 14 before, 2 now), while the file keeps the go-round's own.
        last.enter(0, ResultPosting::TimeColumn, QStringLiteral("2"));
        // Team 1 goes from 14 to 14 + 2 = 16 and ties team 3. The entry does not reorder the rows.
        QCOMPARE(column(last.rows(), ResultPosting::TotalColumn), (QStringList{"16", "16", "17"}));
        QCOMPARE(column(last.rows(), ResultPosting::CumulativeColumn),
                 (QStringList{"16", "16", "17"}));
        // Row 0 keeps the first prize after the entry.
        QCOMPARE(last.rows()[0].prize, QStringLiteral("$500.00"));
        QVERIFY(fileLines(p, QStringLiteral("R#tr0013.DAT"))
                    .filter(QStringLiteral("JOHN SMITH & BOB JONES ; 2 ;  ; -0.0 ;  2 ; 7 ; 14"))
                    .size() == 1);
    }

    void progressionsScreenRules()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("R#tr001P.DAT"));
        // Digits 1 to 9 and backspace are accepted. A 0 and a letter are refused, and each of them
        // beeps.
        QVERIFY(progressions::acceptKey(u'3', p.prompter()));
        QVERIFY(progressions::acceptKey(u'\b', p.prompter()));
        QVERIFY(!progressions::acceptKey(u'0', p.prompter()));
        QVERIFY(!progressions::acceptKey(u'a', p.prompter()));
        QCOMPARE(p.prompter().beeps(), 2);
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Number of Progressions Must Be Numeric (1-9)"));
        // Two typed digits are clamped to 9 with another beep; a single digit stands as typed.
        QCOMPARE(progressions::afterTyping(QStringLiteral("34"), p.prompter()),
                 QStringLiteral("9"));
        QCOMPARE(p.prompter().beeps(), 3);
        QCOMPARE(progressions::afterTyping(QStringLiteral("4"), p.prompter()), QStringLiteral("4"));

        // An empty count is refused with a titled message, and no file is created.
        QVERIFY(!progressions::save(path, QString(), p.prompter()));
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Number of Progressions is a Required Field\n\n"
                                "Specify '1' for a Non-Progressive Roping"));
        QCOMPARE(p.prompter().lastMessage().title,
                 QStringLiteral("Enter the Number of Progressions"));
        QVERIFY(!QFile::exists(path));

        // The go-round is kept when the count changes; a count below it is refused.
        QVERIFY(progressivefile::write(path, {4, 3}));
        // Raising the count from 4 to 5 keeps go-round 3.
        QVERIFY(progressions::save(path, QStringLiteral("5"), p.prompter()));
        QCOMPARE(*progressivefile::read(path), (GoRoundState{5, 3}));
        // A count of 2 is below the current go-round 3, so the save fails and the file is
        // unchanged.
        QVERIFY(!progressions::save(path, QStringLiteral("2"), p.prompter()));
        QCOMPARE(*progressivefile::read(path), (GoRoundState{5, 3}));
    }

    void oneProgressionInFirstGoRoundMakesNextPressFinal()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/results/golden/progressive/input"));
        useEvent(p);
        QVERIFY(progressions::save(p.path(QStringLiteral("R#tr001P.DAT")), QStringLiteral("3"),
                                   p.prompter()));
        ResultPosting posting(p.ctx);
        QVERIFY(posting.open());
        QVERIFY(progressions::save(p.path(QStringLiteral("R#tr001P.DAT")), QStringLiteral("1"),
                                   p.prompter()));
        // reloadProgressive lets the open screen pick up the new count of 1, which makes go-round
        // 1 the last one and hides the progressive display.
        posting.reloadProgressive();
        QCOMPARE(posting.caption(), QStringLiteral("Determine Winner"));
        QVERIFY(!posting.progressiveShown());
        // Only row 1 (team 2) is timed.
        posting.enter(1, ResultPosting::TimeColumn, QStringLiteral("9"));
        p.prompter().queueAnswer(Prompter::Answer::No);
        posting.pressGoRound({});
        QVERIFY(!posting.goRoundEnabled());
        // Untimed teams stay in a single go-round, ranked last with total 0.
        QCOMPARE(column(posting.rows(), 0), (QStringList{"2", "1", "3", "4"}));
        QCOMPARE(column(posting.rows(), ResultPosting::TotalColumn),
                 (QStringList{"9", "0", "0", "0"}));
        // No prizes show, because the jackpot question was answered No.
        QCOMPARE(column(posting.rows(), ResultPosting::PrizeColumn), (QStringList{"", "", "", ""}));
    }
    // A time corrected while the final ranking is shown goes to the file as posted, never the
    // ranked rows with their summed totals.
    void entryAfterFinalRankingKeepsPostedRows()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/results/golden/progressive/input"));
        useEvent(p);
        ResultPosting posting(p.ctx);
        QVERIFY(posting.open());
        posting.enter(0, ResultPosting::TimeColumn, QStringLiteral("9"));
        posting.enter(1, ResultPosting::TimeColumn, QStringLiteral("8"));
        // The jackpot is written before the press, so pressGoRound asks nothing and needs no
        // queued answer.
        writeJackpot(p);
        posting.pressGoRound({});
        // This first press is already the final ranking: team 2 at 8, team 1 at 9, then the
        // untimed teams.
        QCOMPARE(column(posting.rows(), 0), (QStringList{"2", "1", "3", "4"}));
        // Row 1 of the ranked rows is team 1; its new time 7 also becomes its shown total.
        posting.enter(1, ResultPosting::TimeColumn, QStringLiteral("7")); // team 1
        QCOMPARE(posting.rows()[1].time, QStringLiteral("7"));
        QCOMPARE(posting.rows()[1].total, QStringLiteral(" 7"));
        // The go-round file keeps the posting order, with team 1 first and team 2 second, and not
        // the ranked order.
        const QStringList lines = fileLines(p, QStringLiteral("R#tr001A.DAT"));
        QCOMPARE(lines[0],
                 QStringLiteral("; 1 ; JOHN SMITH & BOB JONES ; 7 ;  ; -0.0 ;  7 ; 7 ; "));
        QCOMPARE(lines[1], QStringLiteral("; 2 ; AL BEAN & CY DALE ; 8 ;  ; -0.0 ;  8 ; 7.5 ; "));
        QVERIFY(lines[2].endsWith(QStringLiteral(" ; 6.5 ; ")));

        ResultPosting again(p.ctx);
        QVERIFY(again.open());
        // With time 7, team 1 now ranks ahead of team 2 at 8.
        again.pressGoRound({});
        QCOMPARE(column(again.rows(), 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(again.rows(), ResultPosting::TotalColumn),
                 (QStringList{"7", "8", "0", "0"}));
        // The two untimed teams share the one paid place they occupy.
        QCOMPARE(column(again.rows(), ResultPosting::PrizeColumn),
                 (QStringList{"$500.00", "$300.00", "$100.00", "$100.00"}));
    }
};

QTEST_GUILESS_MAIN(TestPlacing)
#include "test_placing.moc"
