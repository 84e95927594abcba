#include "platform/services.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "rounds/sectionpairing.h"
#include "support/crosstablefixture.h"
#include "support/testdir.h"
#include "tournamentdata/sectionstate.h"
#include "tournamentreports/crosstable.h"
#include "tournamentreports/playerround.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/trfreport.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace crosstablefixture;

namespace {

// What a report file's reader adds up for a player line: each round's result by the format's
// defaults (U as a win), to hold against the points the line states.
double pointsOfRounds(const QString& line)
{
    double sum = 0;
    for (qsizetype at = 91 + 7; at < line.size(); at += 10) {
        const QChar code = line[at];
        if (QStringLiteral("1+FWU").contains(code))
            sum += 1;
        else if (QStringLiteral("=HD").contains(code))
            sum += 0.5;
    }
    return sum;
}

const trfreport::Header kHeader{QStringLiteral("Spring Open"),
                                QStringLiteral("Lincoln"),
                                QDate(2026, 6, 20),
                                QDate(2026, 6, 20),
                                QStringLiteral("Swiss"),
                                QStringLiteral("Pat Director")};

QStringList playerLines(const QByteArray& bytes)
{
    QStringList out;
    for (const QString& line : QString::fromUtf8(bytes).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("001")))
            out << line;
    }
    return out;
}

// Every player line's points agree with its rounds, as a pairing engine checks them.
void checkScoresAgree(const QByteArray& bytes)
{
    for (const QString& line : playerLines(bytes)) {
        const double stated = line.mid(80, 4).trimmed().toDouble();
        QVERIFY2(pointsOfRounds(line) == stated, qPrintable(line));
    }
}

// Round 3 of the fixture's section for a seventh player who entered late: rounds 1 and 2
// missed at half a point each, round 3 left without a game.
void addLateEntry(TournamentFixture& t)
{
    using tournamentdatabase::roundColumn;
    const qint64 row = t.add(QStringLiteral("Muñoz"), QStringLiteral("Inés"), 1300, 5);
    t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 1, TStartingRank = 7, "
                             "TCurrentRound = 2, TTotalScore = 1.0, TAbsentRounds = '1L0.5 2L0.5', "
                             "%1 = 0.5, %2 = 1.0 WHERE rowid = ?1")
                  .arg(roundColumn(1, "TotalScore"), roundColumn(2, "TotalScore")),
              {row});
}

// When CORRAVIN_BBPPAIRINGS names bbpPairings, its tournament check must read the file and find
// every player's score in step with his results (it compares the pairings too, which may differ:
// those it only lists).
void engineReads(const TestProgram& program, const QByteArray& bytes)
{
    const QString engine = qEnvironmentVariable("CORRAVIN_BBPPAIRINGS");
    if (engine.isEmpty())
        return;
    const QString path = program.path(QStringLiteral("section.trf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QProcess run;
    run.start(engine, {QStringLiteral("--dutch"), path, QStringLiteral("-c")});
    QVERIFY(run.waitForFinished(60000));
    const QString said =
        QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError());
    qInfo("%s", qPrintable(said));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String("does not match")), qPrintable(said));
}

} // namespace

class TestPlayerRound : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One reading of a round: its kind, points, crosstable letter and report-file code.
    void readingOfARound_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("absences");
        QTest::addColumn<int>("withdrawnFrom");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("satOut");
        // Going into the round with 1.0.
        QTest::newRow("late entry, half a point") << "" << 1.5 << "2L0.5" << 0 << 0.5 << "H"
                                                  << "H" << true;
        QTest::newRow("late entry, nothing") << "" << 1.0 << "2L0" << 0 << 0.0 << "U"
                                             << "Z" << true;
        QTest::newRow("requested bye, half") << "" << 1.5 << "2R0.5" << 0 << 0.5 << "H"
                                             << "H" << true;
        QTest::newRow("requested bye, full") << "" << 2.0 << "2R1" << 0 << 1.0 << "H"
                                             << "F" << true;
        QTest::newRow("withdrawn") << "" << 1.0 << "" << 2 << 0.0 << "-"
                                   << "Z" << true;
        QTest::newRow("pairing bye, nothing") << "-" << 1.0 << "" << 0 << 0.0 << "B"
                                              << "Z" << false;
        QTest::newRow("pairing bye, half") << "-" << 1.5 << "" << 0 << 0.5 << "B"
                                           << "H" << false;
        QTest::newRow("pairing bye, full") << "-" << 2.0 << "" << 0 << 1.0 << "B"
                                           << "U" << false;
        QTest::newRow("left out by the pairing") << "" << 1.0 << "" << 0 << 0.0 << "U"
                                                 << "Z" << false;
    }
    void readingOfARound()
    {
        QFETCH(QString, color);
        QFETCH(double, total);
        QFETCH(QString, absences);
        QFETCH(int, withdrawnFrom);
        attendance::Attendance a{withdrawnFrom, attendance::parseAbsences(absences)};
        const playerround::Fields fields{color, 0, {}, {}, total};
        const playerround::Reading r = playerround::read(fields, &a, 2, 1.0, true);
        QTEST(r.points, "points");
        QTEST(playerround::letter(r), "letter");
        QTEST(QString(playerround::reportCode(r)), "code");
        QTEST(playerround::satOut(r), "satOut");
    }

    // A late entry's half points: the crosstable, the standings and the report file agree.
    void lateEntryReadsAlikeEverywhere()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        addLateEntry(t);
        const crosstable::Table table = crosstable::read(t.db, 1);
        const auto line = std::find_if(table.lines.begin(), table.lines.end(),
                                       [](const auto& l) { return l.entry.rank == 7; });
        QVERIFY(line != table.lines.end());
        QCOMPARE(crosstable::codes(table, *line), (QStringList{"H", "H", "U"}));
        QCOMPARE(line->cells[0].points + line->cells[1].points, line->entry.score);
        // The standings count no game and no opponent for the rounds he missed.
        for (const standings::Entry& e : standings::rank(standings::sectionPlayers(t.db, 1))) {
            if (e.rank == 7) {
                QCOMPARE(e.score, 1.0);
                QCOMPARE(e.solkoff, 0.0);
                QCOMPARE(e.cumulative, 0.5 + 1.0); // round 3 brought no game
            }
        }
        const QByteArray bytes = trfreport::file(kHeader, table);
        const QString trf = playerLines(bytes).value(6);
        QCOMPARE(trf.mid(91, 28), QStringLiteral("0000 - H  0000 - H  0000 - Z"));
        checkScoresAgree(bytes);
    }

    // The report file is UTF-8 (one character a column for the readers), with the federation
    // and the round dates, and every line's points agree with its rounds.
    void reportFileAsReadersTakeIt()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        addLateEntry(t);
        const QByteArray bytes = trfreport::file(kHeader, crosstable::read(t.db, 1));
        QVERIFY(bytes.contains("Mu\xc3\xb1oz, In\xc3\xa9s"));
        const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        QVERIFY(lines.contains(QStringLiteral("032 USA")));
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [](const QString& l) { return l.startsWith(QLatin1String("132")); }));
        const QString late = playerLines(bytes).value(6);
        QCOMPARE(late.mid(14, 11), QStringLiteral("Muñoz, Inés"));
        QCOMPARE(late.mid(80, 4), QStringLiteral(" 1.0"));
        checkScoresAgree(bytes);
    }

    // The pairing's bye scores the section's setting when the round starts, and every table
    // reads the same points from it.
    void pairingByeScoresTheSectionSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("code");
        QTest::newRow("unset") << "" << 0.0 << "Z";
        QTest::newRow("half") << "0.5" << 0.5 << "H";
        QTest::newRow("full") << "1" << 1.0 << "U";
        QTest::newRow("unreadable") << "2" << 0.0 << "Z";
    }
    void pairingByeScoresTheSectionSetting()
    {
        QFETCH(QString, setting);
        QFETCH(double, points);
        QFETCH(QString, code);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        t.addField(5);
        std::vector<SectionCriteria> criteria(1);
        criteria[0].ratingValue = QStringLiteral("3000");
        BoardTables boards;
        placement::positionPlayers(t.db, placement::Mode::Complete, criteria, DisplayFormat::ByName,
                                   boards);
        sectionstate::writePositioned(t.settings, 1);
        if (!setting.isEmpty())
            t.settings.write(SectionSettings::sectionValue(1, QStringLiteral(" Pairing Bye Score")),
                             setting);
        QCOMPARE(sectionstate::pairingByeScore(t.settings, 1), points);
        ScriptedRandom random({0.1});
        const sectionpairing::Outcome paired = sectionpairing::pair(t.db, 1, false, random);
        QVERIFY(paired.ok());
        const int bye = paired.result.bye;
        QVERIFY(bye > 0);
        const roundplay::StartOutcome started =
            roundplay::startRound(t.db, 1, program.prompter(), boards, DisplayFormat::ByName);
        QVERIFY(started.started);
        for (const QString& entry : started.activeGames) {
            const roundplay::GameLookup found = roundplay::findGame(t.db, 1, entry, boards);
            QVERIFY(found.game);
            QVERIFY(
                roundplay::postResult(t.db, *found.game, GameResult::Draw, DisplayFormat::ByName)
                    .error.isEmpty());
        }
        for (const standings::Entry& e : standings::rank(standings::sectionPlayers(t.db, 1))) {
            QCOMPARE(e.score, e.rank == bye ? points : 0.5);
            if (e.rank == bye)
                QCOMPARE(e.cumulative, points);
        }
        const crosstable::Table table = crosstable::read(t.db, 1);
        for (const crosstable::Line& l : table.lines) {
            if (l.entry.rank == bye) {
                QCOMPARE(crosstable::codes(table, l), QStringList{"B"});
                QCOMPARE(l.cells[0].points, points);
            }
        }
        const QByteArray bytes = trfreport::file(kHeader, table);
        QCOMPARE(playerLines(bytes).value(bye - 1).mid(91, 8), QStringLiteral("0000 - ") + code);
        checkScoresAgree(bytes);
        engineReads(program, bytes);
    }

    // An independent reader, a FIDE pairing engine, reads the file of a played section with a
    // requested bye, pairing byes, a forfeit, a withdrawal and a late entry with an accented name.
    void anIndependentReaderAgreesWithTheScores()
    {
        if (qEnvironmentVariable("CORRAVIN_BBPPAIRINGS").isEmpty())
            QSKIP("CORRAVIN_BBPPAIRINGS names no pairing engine");
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        addLateEntry(t);
        engineReads(program, trfreport::file(kHeader, crosstable::read(t.db, 1)));
    }
};

QTEST_GUILESS_MAIN(TestPlayerRound)
#include "test_playerround.moc"
