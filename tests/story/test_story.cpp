// One event from entry to payout, through the real windows opened from the Central Office.

#include "app/centraloffice.h"
#include "events/trevnt.h"
#include "platform/textfile.h"
#include "registration/teamropingreg.h"
#include "results/postingscreen.h"
#include "results/trresult.h"
#include "support/testdir.h"
#include "teams/teamexceptions.h"
#include "teams/teamlist.h"
#include "teams/teamropingpair.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using postingscreen::cellText;
using postingscreen::child;
using postingscreen::post;

// Finds the window a button just opened: the first visible top-level widget of type T, or null if
// none is showing; hidden windows of that type are skipped.
template <typename T> T* openedWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(w); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Clearing first drops any text the field kept, and keyClicks types one key at a time so the
// edit's own key handling runs.
void type(QWidget* window, const char* name, const QString& text)
{
    auto* edit = child<QLineEdit>(window, QLatin1String(name));
    edit->clear();
    QTest::keyClicks(edit, text);
}

struct Roper {
    QString first;
    QString last;
    QString rating;
    QString position;
};

// Fills the name and rating fields, picks the position, then clicks Command3D2 to add the roper.
void addSingle(TeamRopingReg& reg, const Roper& r)
{
    type(&reg, "EF_FirstName", r.first);
    type(&reg, "EF_LastName", r.last);
    type(&reg, "Handicap", r.rating);
    child<QComboBox>(&reg, QStringLiteral("Combo1"))->setCurrentText(r.position);
    child<QPushButton>(&reg, QStringLiteral("Command3D2"))->click();
}

// A missing or unreadable file reads as an empty list, so the comparison fails on content instead
// of aborting.
QStringList lines(TestProgram& p, const char* name)
{
    return textfile::readLines(p.path(QLatin1String(name))).value_or(QStringList{});
}

} // namespace

class TestStory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void springJackpotFromEntryToPayout()
    {
        TestProgram p;
        p.startUp();
        // The pickers and the jackpot screen are answered here instead of in a modal loop.
        std::function<void(QDialog&)> answer;
        // Each modal dialog the windows open comes through this hook. The current answer, if set,
        // fills and clicks the dialog, and the dialog's result is returned as if it had run. Each
        // step sets its own answer and clears it afterwards, so later dialogs are left untouched.
        p.state().event.runModal = [&](QDialog& d) {
            if (answer)
                answer(d);
            return d.result();
        };
        CentralOffice office(p.ctx);
        office.show();

        // 1. Registration: the empty directory asks for a new event.
        QStringList pickers;
        // The event picker gets a name and a PB_2 click; the recorded line checks it opened in
        // create mode, since the directory held no events.
        answer = [&](QDialog& d) {
            auto& select = static_cast<TREvnt&>(d);
            pickers << QStringLiteral("%1 create %2").arg(d.objectName()).arg(select.createMode());
            QTest::keyClicks(child<QLineEdit>(&d, QStringLiteral("Text1")),
                             QStringLiteral("Spring Jackpot"));
            child<QPushButton>(&d, QStringLiteral("PB_2"))->click();
        };
        child<QPushButton>(&office, QStringLiteral("Command3D1"))->click();
        QPointer<TeamRopingReg> reg = openedWindow<TeamRopingReg>();
        QVERIFY(reg);
        QCOMPARE(pickers, QStringList{QStringLiteral("TREvnt create 1")});
        answer = nullptr;
        // The event directory and the new event's file as created, compared line for line.
        QCOMPARE(lines(p, "R$TRDB.DAT"), (QStringList{"001", "Spring Jackpot;R$TR001.DAT"}));
        QCOMPARE(lines(p, "R$TR001.DAT"), QStringList{"TR#=3;1;1;3"});

        // Menu item 5 sets the roping number to 8; both the label and the file's first line
        // change.
        reg->findChild<QAction*>(QStringLiteral("mnuRopingNumberItem5"))->trigger();
        QCOMPARE(child<QLabel>(reg, QStringLiteral("RopingNumber"))->text(),
                 QStringLiteral("#  8  Roping"));
        QCOMPARE(lines(p, "R$TR001.DAT"), QStringList{"TR#= 8; 1; 1; 3"});

        const QList<Roper> singles = {
            {"AL", "BEAN", "4", "HEADER"},   {"ED", "FOX", "3", "HEADER"},
            {"IKE", "JAMES", "5", "HEADER"}, {"CY", "DALE", "4", "HEELER"},
            {"GUS", "HALE", "3", "HEELER"},  {"KIT", "LANE", "3", "HEELER"}};
        // Buddy Team is as it was last left.
        if (reg->buddyTeam())
            reg->findChild<QAction*>(QStringLiteral("mnuBuddyTeam"))->trigger();
        // Six singles are added while Buddy Team is off, which is why the toggle above runs first.
        for (const Roper& r : singles)
            addSingle(*reg, r);
        // One buddy pair, drawn together.
        reg->findChild<QAction*>(QStringLiteral("mnuBuddyTeam"))->trigger();
        // The menu item toggles Buddy Team, so this confirms it is now on before the partner is
        // typed.
        QVERIFY(reg->buddyTeam());
        type(reg, "Buddy_FirstName", QStringLiteral("OTTO"));
        type(reg, "Buddy_LastName", QStringLiteral("PRICE"));
        type(reg, "Buddy_Handicap", QStringLiteral("3.5"));
        // With Buddy Team on, this one add enters MO NASH together with OTTO PRICE; both records
        // end in the same "1= 1" and the grid reaches 8 rows.
        addSingle(*reg, {"MO", "NASH", "4", "HEADER"});
        QCOMPARE(child<QTableWidget>(reg, QStringLiteral("Grid1"))->rowCount(), 8);
        const QStringList registration = lines(p, "R$TR001.DAT");
        // A first line plus one line per roper: 1 + 8 = 9.
        QCOMPARE(registration.size(), 9);
        QCOMPARE(registration.first(), QStringLiteral("TR#= 8; 2; 6; 7.5"));
        QCOMPARE(registration[1], QStringLiteral("AL;;BEAN;4;HEADER;1; USTRC; "));
        QCOMPARE(registration[7], QStringLiteral("MO;;NASH;4;HEADER;1; USTRC; ; 1= 1"));
        QCOMPARE(registration[8], QStringLiteral("OTTO;;PRICE;3.5;HEELER;1; USTRC; ; 1= 1"));
        // Registration should raise no message; if one appears, its text is shown in the failure.
        QVERIFY2(p.prompter().messages().isEmpty(), qPrintable(p.prompter().lastMessage().text));
        reg->close();
        QVERIFY(office.isVisible());

        // 2. The team builder draws the teams and prints the run sheet.
        child<QPushButton>(&office, QStringLiteral("Command3D2"))->click();
        QPointer<TeamRopingPair> builder = openedWindow<TeamRopingPair>();
        QVERIFY(builder);
        child<QPushButton>(builder, QStringLiteral("Command3D2"))->click();
        // Closed if the draw opened one, so the run goes on without it.
        if (auto* exceptions = builder->findChild<TRExcpt*>())
            exceptions->close();
        // The teams saved to disk must equal the teams the builder holds.
        const TeamList teams = teamfile::read(p.path(QStringLiteral("R#tr001.DAT"))).value();
        QCOMPARE(teams, builder->teams());
        // Every roper in one team, within the cap of 8, the buddy pair together.
        QStringList drawn;
        for (const Team& t : teams) {
            // A team's two ratings may total at most 8.
            QVERIFY2(entrytext::rating(t.header) + entrytext::rating(t.heeler) <= 8,
                     qPrintable(t.header + " & " + t.heeler));
            drawn << entrytext::name(t.header) << entrytext::name(t.heeler);
            // MO NASH heads a team exactly when OTTO PRICE heels it, so the buddy pair is drawn
            // together.
            QCOMPARE(entrytext::name(t.header) == QLatin1String("MO  NASH"),
                     entrytext::name(t.heeler) == QLatin1String("OTTO  PRICE"));
        }
        // After sorting, each of the eight ropers appears exactly once.
        drawn.sort();
        QCOMPARE(drawn, (QStringList{"AL  BEAN", "CY  DALE", "ED  FOX", "GUS  HALE", "IKE  JAMES",
                                     "KIT  LANE", "MO  NASH", "OTTO  PRICE"}));
        child<QPushButton>(builder, QStringLiteral("PB_1"))->click();
        // The test program captures printing; the run sheet is the only document so far.
        QCOMPARE(p.printing().titles, QList<QString>{QStringLiteral("Roping Teams")});
        builder->close();

        // 3. Result posting: one row per team, no handicap table.
        child<QPushButton>(&office, QStringLiteral("Command3D3"))->click();
        QPointer<TRResult> results = openedWindow<TRResult>();
        QVERIFY(results);
        QCOMPARE(child<QLabel>(results, QStringLiteral("Label1"))->text(),
                 QStringLiteral("Spring Jackpot"));
        QCOMPARE(child<QLabel>(results, QStringLiteral("Label2"))->text(),
                 QStringLiteral("#  8  Roping"));
        auto* grid = child<QTableWidget>(results, QStringLiteral("Grid1"));
        // Eight ropers make four teams, listed in the file's order with no scores yet.
        QCOMPARE(grid->rowCount(), 4);
        // Opening the results window writes the posting file as a single line.
        QCOMPARE(lines(p, "R#tr001P.DAT"), QStringList{";1;1"});
        QStringList teamNames;
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(cellText(grid, row, 0), teams[row].number);
            QCOMPARE(cellText(grid, row, 4), QStringLiteral("-0.0"));
            teamNames << cellText(grid, row, 1);
        }

        // Times and penalties in running order; the last team gets no time.
        const QStringList times = {"9.5", "7.2", "8.1", ""};
        const QStringList penalties = {"0", "5", "0", ""};
        const QStringList totals = {" 9.5", " 12.2", " 8.1", ""};
        // Each team but the last gets a time, then a penalty; the total is their sum, e.g. 7.2 + 5
        // = 12.2, shown with a leading space.
        for (int row = 0; row < 4; ++row) {
            if (times[row].isEmpty())
                continue;
            post(*results, row, 2, times[row]);
            post(*results, row, 3, penalties[row]);
            QCOMPARE(cellText(grid, row, 5), totals[row]);
        }
        const QStringList posted = lines(p, "R#tr001A.DAT");
        QCOMPARE(posted.size(), 4);
        // A posted line holds the team number, names, time, penalty, the -0.0 cell, the total and
        // the team's summed ratings, separated by " ; ".
        QCOMPARE(posted[1], QLatin1Char(';') + teams[1].number + " ; " + teamNames[1] +
                                " ; 7.2 ; 5 ; -0.0 ;  12.2 ; " +
                                QString::number(entrytext::rating(teams[1].header) +
                                                entrytext::rating(teams[1].heeler)) +
                                " ; ");

        // 4. The jackpot: $1,000 paying 50 %, 30 % and $200.
        answer = [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("JACKPOT"));
            // Fills the jackpot screen with a $1,000 pot paying 50 %, 30 % and $200, checks the
            // pot shown and clicks Command3D1 to accept.
            postingscreen::typeExampleJackpot(&d);
            QCOMPARE(child<QLabel>(&d, QStringLiteral("Label5"))->text(),
                     QStringLiteral("$1,000.00"));
            child<QPushButton>(&d, QStringLiteral("Command3D1"))->click();
        };
        results->findChild<QAction*>(QStringLiteral("mnuDefineJackpot"))->trigger();
        answer = nullptr;
        // A first line with the number of places and the pot, then one line per place marked % or
        // $.
        QCOMPARE(lines(p, "R#tr001J.DAT"),
                 (QStringList{";3 ; 1000 ;  1000", ";50 ; %", ";30 ; %", ";200 ; $"}));

        // 5. Determine the winner: placed by total, the untimed team last and unpaid.
        const int messagesBefore = int(p.prompter().messages().size());
        // An unchanged message count shows the jackpot was found defined.
        child<QPushButton>(results, QStringLiteral("SSCommand1"))->click();
        QCOMPARE(int(p.prompter().messages().size()), messagesBefore); // the jackpot is defined
        QStringList order, prizes;
        for (int row = 0; row < 4; ++row) {
            order << cellText(grid, row, 1);
            prizes << cellText(grid, row, 6);
        }
        // Placed by total: 8.1, 9.5, 12.2, then the untimed team. Prizes are 50 % of 1,000 = 500,
        // 30 % = 300 and the fixed $200, with nothing for the last.
        QCOMPARE(order, (QStringList{teamNames[2], teamNames[0], teamNames[1], teamNames[3]}));
        QCOMPARE(prizes, (QStringList{"$500.00", "$300.00", "$200.00", ""}));
        // After placing the button is disabled, so placing runs once.
        QVERIFY(!child<QPushButton>(results, QStringLiteral("SSCommand1"))->isEnabled());
        // The posted go-round stays on disk as entered.
        QCOMPARE(lines(p, "R#tr001A.DAT"), posted);

        // 6. Print the results.
        auto* print = child<QPushButton>(results, QStringLiteral("Command3D2"));
        QVERIFY(print->isEnabled());
        print->click();
        // The results are the second printed document, after the run sheet.
        QCOMPARE(p.printing().titles, (QList<QString>{"Roping Teams", "Spring Jackpot Results"}));
        QStringList printed;
        for (const RecordingPrinter::Item& item : p.printing().documents[1]->texts())
            printed << item.text;
        const QString page = printed.join(u'|');
        QVERIFY2(page.contains(QStringLiteral("Spring Jackpot")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("$500.00")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("$200.00")), qPrintable(page));
        // The winner prints above the team that ran first; names are compared on their first ten
        // characters.
        QVERIFY2(page.indexOf(teamNames[2].left(10)) < page.indexOf(teamNames[0].left(10)),
                 qPrintable(page));

        // Nothing went wrong on the way.
        for (const Prompter::Message& m : p.prompter().messages())
            QVERIFY2(m.icon != Prompter::Icon::Stop, qPrintable(m.text));
        // Closing the results leaves the office showing.
        results->close();
        QVERIFY(office.isVisible());
    }
};

QTEST_MAIN(TestStory)
#include "test_story.moc"
