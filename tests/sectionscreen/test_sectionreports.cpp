/*
 * Checks the team standings and wall pairings windows that the section screen opens from its menu.
 * Tournament writes two sections, with round 1 played, into a named database file before the
 * screen opens. fromMenu triggers a menu action and finds the window it made, column reads a
 * table's cells, and csvRows reads an exported file back. The tests compare team totals, saved
 * settings, exported rows and print job titles with sums worked by hand from the six players.
 */
#include "sectionscreen/sectionreports.h"
#include "sectionscreen/sectionscreen.h"
#include "sectionscreenfixture.h"
#include "support/testdir.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// Two sections after round 1 (round 2 not paired): Lincoln has three players in the Open and one
// in the Reserve, Adams one in each.
struct Tournament : SectionScreenProgram {
    // The tournament name set here appears in the print job titles checked below.
    Tournament() : SectionScreenProgram(QStringLiteral("T121426.MDB"))
    {
        p.state().tournament.record.name = QStringLiteral("Winter Scholastic");
        Database d = db();
        SectionSettings s(d);
        s.write(QStringLiteral("Sections"), QStringLiteral("2"));
        s.write(QStringLiteral("Section1 Title"), QStringLiteral("Open"));
        s.write(QStringLiteral("Section2 Title"), QStringLiteral("Reserve"));
        // The round 1 colors and opponents mirror each other: Lee (rank 1) plays Moss (2) and Nash
        // (3) plays Ortiz (4) in the Open, and Park plays Quinn in the Reserve.
        const struct {
            const char* name;
            const char* school;
            int section;
            int rank;
            double score;
            const char* color;
            int opponent;
        } players[] = {
            {"Lee", "LHS - Lincoln High School", 1, 1, 1, "W", 2},
            {"Moss", "AHS - Adams High", 1, 2, 0, "B", 1},
            {"Nash", "LHS - Lincoln High School", 1, 3, 1, "W", 4},
            {"Ortiz", "LHS - Lincoln High School", 1, 4, 0, "B", 3},
            {"Park", "AHS - Adams High", 2, 1, 1, "W", 2},
            {"Quinn", "LHS - Lincoln High School", 2, 2, 0, "B", 1},
        };
        // ?5 is bound twice, so the score is both the total and the round 1 total. The board is
        // (rank + 1) / 2, so ranks 1 and 2 share board 1 and ranks 3 and 4 share board 2.
        for (const auto& pl : players)
            d.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                  "TPlayerFirstName, TSchool, TPlayerRating, TGrade, TCheckedIn, "
                                  "TFeePaid, TSection, TStartingRank, TCurrentRound, TTotalScore, "
                                  "TRnd1Color, TRnd1Board, TRnd1OpponentRank, TRnd1TotalScore, "
                                  "TRnd1Status) VALUES (?1, 'Kim', ?2, 1500, 6, 'Y', 'Y', ?3, ?4, "
                                  "1, ?5, ?6, ?7, ?8, ?5, 'C')"),
                   {QLatin1String(pl.name), QLatin1String(pl.school), pl.section, pl.rank, pl.score,
                    QLatin1String(pl.color), (pl.rank + 1) / 2, pl.opponent});
    }
};

// Returns null if no action has the name. Otherwise it triggers the action and returns the
// screen's first child of the window type, which is null if none exists.
template <class Window> Window* fromMenu(SecDefs* screen, const char* action)
{
    auto* item = screen->findChild<QAction*>(QLatin1String(action));
    if (!item)
        return nullptr;
    item->trigger();
    return screen->findChild<Window*>();
}

// Looks for the table named after the window's object name plus Table; if there is no such table,
// the list comes back empty.
QStringList column(QWidget* window, int c)
{
    auto* table = window->findChild<QTableWidget*>(window->objectName() + QStringLiteral("Table"));
    QStringList out;
    for (int r = 0; table && r < table->rowCount(); ++r)
        out << table->item(r, c)->text();
    return out;
}

// The CSV file read back: its rows split at commas (the fixtures hold no quoted field).
QList<QStringList> csvRows(const QString& path)
{
    // A file without the UTF-8 byte order mark reads as no rows, so it fails the size checks; the
    // mark's three bytes are dropped before decoding.
    QByteArray bytes = bytesOf(path);
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {};
    QList<QStringList> rows;
    for (const QString& line :
         QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows << line.split(u',');
    return rows;
}

} // namespace

class TestSectionReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void teamStandingsWindow()
    {
        Tournament t;
        SecDefs* screen = t.open();
        QVERIFY(screen);
        auto* teams = fromMenu<TeamStandings>(screen, "mnuTeamStandings");
        QVERIFY(teams);
        // The first view's totals match the Open alone: Lincoln's Lee and Nash score 1 each and
        // Ortiz 0, and Adams' Moss scores 0.
        QCOMPARE(column(teams, 1), (QStringList{"Lincoln High School", "Adams High"}));
        QCOMPARE(column(teams, 2), (QStringList{"2.0", "0.0"}));

        // All sections together, two scores counted: Lincoln's 1 + 1, Adams' 1 + 0.
        teams->choose(0);
        QCOMPARE(teams->findChild<QComboBox*>(QStringLiteral("TeamSection"))->currentText(),
                 QStringLiteral("All Sections"));
        teams->findChild<QSpinBox*>(QStringLiteral("TeamSize"))->setValue(2);
        QCOMPARE(column(teams, 2), (QStringList{"2.0", "1.0"}));
        QCOMPARE(column(teams, 3), (QStringList{"0.0", "0.0"}));
        {
            // Opened in its own block, so the Database goes out of scope at the closing brace. The
            // size is stored under the All Sections key, and Section 1's key stays unset.
            Database d = tournamentdatabase::open(t.p.state().tournament.databasePath);
            SectionSettings s(d);
            QCOMPARE(s.read(QStringLiteral("All Sections Team Size")), QStringLiteral("2"));
            QCOMPARE(s.read(QStringLiteral("Section1 Team Size")), QString());
        }

        const QString file = t.p.path(QStringLiteral("teams.csv"));
        // A suggested name without Team Standings gets an empty path, so any other offer leaves no
        // file and the row checks fail.
        teams->exporter().chooseFile = [&](QWidget*, const QString&, const QString& suggested) {
            return suggested.contains(QLatin1String("Team Standings")) ? file : QString();
        };
        teams->exportTable();
        const QList<QStringList> rows = csvRows(file);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].first(), QStringLiteral("Place"));
        QCOMPARE(rows[1].mid(0, 3), (QStringList{"1", "Lincoln High School", "2.0"}));

        // The printout says which tournament, sections and day; its job (and PDF) is named so.
        t.p.state().tournament.record.name = QStringLiteral(" Winter Open ");
        t.p.state().tournament.record.date = QStringLiteral("12/19/2026");
        teams->print();
        QCOMPARE(t.p.printing().titles,
                 QList<QString>{QStringLiteral("Winter Open - Team Standings - All Sections")});
        QStringList printed;
        for (const auto& item : t.p.printing().documents.first()->texts())
            printed << item.text;
        for (const char* heading :
             {"Winter Open", "Team Standings - All Sections", "Saturday  December 19, 2026"})
            QVERIFY2(printed.contains(QLatin1String(heading)), heading);
    }

    void wallPairingsWindow()
    {
        Tournament t;
        SecDefs* screen = t.open();
        QVERIFY(screen);
        auto* wall = fromMenu<WallPairings>(screen, "mnuWallPairings");
        QVERIFY(wall);
        // Round 1, the only round paired, is the one offered. Both sections' players are listed
        // until one section is dropped.
        QCOMPARE(wall->findChild<QSpinBox*>(QStringLiteral("WallRound"))->value(), 1);
        QCOMPARE(column(wall, 0), (QStringList{"Lee, Kim", "Moss, Kim", "Nash, Kim", "Ortiz, Kim",
                                               "Park, Kim", "Quinn, Kim"}));
        // Dropping section 1 leaves only the Reserve's two players, and the print title then names
        // only that section.
        wall->setSectionChosen(1, false);
        QCOMPARE(column(wall, 0), (QStringList{"Park, Kim", "Quinn, Kim"}));
        QCOMPARE(column(wall, 4), (QStringList{"White", "Black"}));
        wall->print();
        QCOMPARE(t.p.printing().titles,
                 QList<QString>{
                     QStringLiteral("Winter Scholastic - Pairings by Name - Round 1 - Reserve")});
        // The printed document must have been ended, not just begun.
        QVERIFY(t.p.printing().documents.first()->ended());
    }
};

QTEST_MAIN(TestSectionReports)
#include "test_sectionreports.moc"
