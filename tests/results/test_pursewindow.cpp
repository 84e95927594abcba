/*
 * Drives the purse calculation dialog and the jackpot window through their named child widgets. It
 * checks the figures each step label shows, what is saved to the event's purse file and to the
 * payout table setting, and how Apply Table chooses the number of places. Each test builds a fresh
 * TestProgram. Tests that open the purse dialog from the jackpot window first install a runModal
 * hook, which fills in and closes the dialog in place of a user, so the click that opens the
 * dialog returns only after the hook has run.
 */
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "results/jackpotwindow.h"
#include "results/payouttablewindow.h"
#include "results/postingscreen.h"
#include "results/pursewindow.h"
#include "shell/twips.h"
#include "support/testdir.h"
#include "teams/teamlist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using postingscreen::child;

// Writes a team file for event 001 holding count teams numbered " 1" upward. QVERIFY inside a
// helper returns only from the helper, so a failed write is recorded but the calling test carries
// on.
void drawTeams(TestProgram& p, int count)
{
    TeamList teams;
    for (int i = 1; i <= count; ++i)
        teams.append({QStringLiteral(" %1").arg(i),
                      entrytext::make(4, QStringLiteral("H%1").arg(i)),
                      entrytext::make(5, QStringLiteral("L%1").arg(i))});
    QVERIFY(teamfile::write(p.path(QStringLiteral("R#tr001.DAT")), teams));
}

// Clears the box first because keyClicks appends. Typing key by key, unlike setText, emits
// textEdited, so any handler on that signal runs as it would for a user.
void type(QWidget* window, const QString& box, const QString& text)
{
    auto* edit = child<QLineEdit>(window, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Reads the text of a named label, such as one of the purse dialog's step lines or its error line.
QString step(QWidget* window, const QString& name)
{
    return child<QLabel>(window, name)->text();
}

// Clicks the named push button directly, without a mouse event.
void clickOk(QWidget* window, const QString& name)
{
    child<QPushButton>(window, name)->click();
}

} // namespace

class TestPurseWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The hand-worked roping: 37 drawn teams at $150, $20 stock charge, 10 % take-out, $1,000.
    void purseGoesIntoTheJackpot()
    {
        TestProgram p;
        p.startUp();
        drawTeams(p, 37);
        JackpotWindow jackpot(p.ctx, QStringLiteral("001"), nullptr);
        QStringList seen;
        bool before = false;
        // Runs in place of the modal loop each time Calculate Purse opens the dialog. It records
        // the dialog's name, the teams box and whether that box is read-only, then the five step
        // labels, and closes the dialog with OK.
        p.state().event.runModal = [&](QDialog& d) {
            seen << d.objectName();
            auto* teams = child<QLineEdit>(&d, QStringLiteral("Teams"));
            seen << teams->text() << (teams->isReadOnly() ? "counted" : "typed");
            // First opening, where the figures are typed: 37 × $150 = $5,550 in fees and 37 × $20
            // = $740 in stock. With take-out after stock, 10 % of 5,550 − 740 is $481, so the
            // purse is 5,550 − 740 − 481 + 1,000 = $5,329.
            if (!before) {
                type(&d, QStringLiteral("EntryFee"), QStringLiteral("150"));
                type(&d, QStringLiteral("StockCharge"), QStringLiteral("20"));
                type(&d, QStringLiteral("TakeOut"), QStringLiteral("10"));
                type(&d, QStringLiteral("AddedMoney"), QStringLiteral("1000"));
            } else {
                // Offered again; the take-out now before the stock charges.
                seen << child<QLineEdit>(&d, QStringLiteral("EntryFee"))->text();
                // With take-out before stock it is 10 % of the whole $5,550, which is $555, giving
                // 5,550 − 740 − 555 + 1,000 = $5,255.
                child<QRadioButton>(&d, QStringLiteral("TakeOutBefore"))->click();
            }
            for (const char* name :
                 {"FeesStep", "StockStep", "TakeOutStep", "AddedStep", "PurseStep"})
                seen << step(&d, QLatin1String(name));
            clickOk(&d, QStringLiteral("PurseOK"));
            return d.result();
        };
        child<QPushButton>(&jackpot, QStringLiteral("CalculatePurse"))->click();
        // The teams box shows the drawn 37 and is read-only, because the count comes from the
        // drawn teams rather than from typing.
        QCOMPARE(seen, (QStringList{"PURSE", "37", "counted", "$5,550.00", "-$740.00", "-$481.00",
                                    "$1,000.00", "$5,329.00"}));
        auto* total = child<QLineEdit>(&jackpot, QStringLiteral("TotalJackpot"));
        // The jackpot total receives the purse as a plain whole number, without the dollar sign or
        // thousands separator.
        QCOMPARE(total->text(), QStringLiteral("5329"));
        // The purse file keeps each typed figure and the take-out order. Its first field stays
        // blank here, where the count came from the drawn teams.
        QCOMPARE(*textfile::readLines(p.path(QStringLiteral("R#tr001F.DAT"))),
                 QStringList{"; ; 150 ; 20 ; 10 ; after ; 1000"});

        seen.clear();
        // Second opening: the recorded "150" shows that the fee box is filled in from the saved
        // purse file.
        before = true;
        child<QPushButton>(&jackpot, QStringLiteral("CalculatePurse"))->click();
        QCOMPARE(seen, (QStringList{"PURSE", "37", "counted", "150", "$5,550.00", "-$740.00",
                                    "-$555.00", "$1,000.00", "$5,255.00"}));
        QCOMPARE(total->text(), QStringLiteral("5255"));
        // The places the table pays 37 teams, in percent of that purse.
        child<QPushButton>(&jackpot, QStringLiteral("ApplyTable"))->click();
        // Label5 must carry the purse just calculated, not the first one.
        QCOMPARE(jackpot.places(), 6);
        QCOMPARE(child<QLabel>(&jackpot, QStringLiteral("Label5"))->text(),
                 QStringLiteral("$5,255.00"));
        // Command3D1 is the jackpot window's save button; the test checks the second line of the
        // jackpot file it writes.
        child<QPushButton>(&jackpot, QStringLiteral("Command3D1"))->click();
        QCOMPARE(textfile::readLines(p.path(QStringLiteral("R#tr001J.DAT")))->value(1),
                 QStringLiteral(";29 ; %"));
    }

    void teamsTypedBeforeTheDraw()
    {
        TestProgram p;
        p.startUp();
        // Without a team file there is no drawn count, so the teams box is editable and the typed
        // 37 drives the fees: 37 × $150 = $5,550, with no other charges.
        PurseWindow window(p.ctx, QStringLiteral("001"), nullptr);
        QVERIFY(!child<QLineEdit>(&window, QStringLiteral("Teams"))->isReadOnly());
        type(&window, QStringLiteral("Teams"), QStringLiteral("37"));
        type(&window, QStringLiteral("EntryFee"), QStringLiteral("150"));
        QCOMPARE(step(&window, QStringLiteral("PurseStep")), QStringLiteral("$5,550.00"));
        clickOk(&window, QStringLiteral("PurseOK"));
        // OK accepts the dialog, and purseText gives the purse in the same plain form that the
        // jackpot total uses.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.purseText(), QStringLiteral("5550"));

        // Apply Table reads the typed number until the teams are drawn.
        JackpotWindow jackpot(p.ctx, QStringLiteral("001"), nullptr);
        child<QPushButton>(&jackpot, QStringLiteral("ApplyTable"))->click();
        QCOMPARE(jackpot.places(), 6);
        // Once four teams are drawn, the drawn count wins over the typed 37 and the table pays one
        // place, at 100.
        drawTeams(p, 4);
        child<QPushButton>(&jackpot, QStringLiteral("ApplyTable"))->click();
        QCOMPARE(jackpot.places(), 1);
        QCOMPARE(child<QLineEdit>(&jackpot, QStringLiteral("Amount_1"))->text(),
                 QStringLiteral("100"));
    }

    // Each row types one bad value into one box, on top of figures loaded from an existing purse
    // file. The same message is expected in the error label and again when OK is pressed.
    void refusedInputKeepsTheWindowAndTheFile_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // This is refused only because the file's fee of 150 was loaded into the dialog.
        QTest::newRow("stock above fee") << "StockCharge"
                                         << "150.01"
                                         << "Stock charge is more than the entry fee";
        QTest::newRow("fee too large")
            << "EntryFee"
            << "1000000000"
            << "Entry fee must be an amount from $0.00 to $999,999,999.99";
        QTest::newRow("take-out not a percentage") << "TakeOut"
                                                   << "ten"
                                                   << "Take-out must be a percentage from 0 to 100";
    }
    void refusedInputKeepsTheWindowAndTheFile()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestProgram p;
        p.startUp();
        drawTeams(p, 3);
        const QString file = p.path(QStringLiteral("R#tr001F.DAT"));
        // An existing purse file whose bytes must survive a refused OK unchanged.
        QVERIFY(textfile::writeLines(file, {"; ; 150 ; 20 ; 10 ; after ; 1000"}));
        const QByteArray was = bytesOf(file);
        PurseWindow window(p.ctx, QStringLiteral("001"), nullptr);
        // The window is shown so that isVisible can tell whether the refused OK closed it.
        window.show();
        type(&window, box, text);
        QCOMPARE(step(&window, QStringLiteral("PurseError")), message);
        // While any input is refused, the purse line is left blank rather than showing an earlier
        // figure.
        QVERIFY(step(&window, QStringLiteral("PurseStep")).isEmpty());
        clickOk(&window, QStringLiteral("PurseOK"));
        QCOMPARE(p.prompter().lastMessage().text, message);
        QVERIFY(window.isVisible());
        QCOMPARE(bytesOf(file), was);
    }

    void damagedPurseFileIsToldAndKept()
    {
        TestProgram p;
        p.startUp();
        const QString file = p.path(QStringLiteral("R#tr001F.DAT"));
        // A count of 37 in the first field and a blank take-out order field, a line the loader
        // reports as damaged.
        QVERIFY(textfile::writeLines(file, {";37 ; 150 ; 20 ; 10 ; ; 1000"}));
        const QByteArray was = bytesOf(file);
        JackpotWindow jackpot(p.ctx, QStringLiteral("001"), nullptr);
        // A typed total that must survive the cancelled dialog.
        type(&jackpot, QStringLiteral("TotalJackpot"), QStringLiteral("800"));
        QString offeredFee = QStringLiteral("<not opened>");
        p.state().event.runModal = [&](QDialog& d) {
            offeredFee = child<QLineEdit>(&d, QStringLiteral("EntryFee"))->text();
            child<QPushButton>(&d, QStringLiteral("PurseCancel"))->click();
            return d.result();
        };
        child<QPushButton>(&jackpot, QStringLiteral("CalculatePurse"))->click();
        // The dialog opens with an empty fee, so nothing from the damaged line is offered.
        QVERIFY(offeredFee.isEmpty());
        QVERIFY(p.prompter().lastMessage().text.startsWith(QStringLiteral("The purse file ")));
        QVERIFY(
            p.prompter().lastMessage().text.contains(QStringLiteral("R#tr001F.DAT is damaged")));
        // The damaged file is named in the message but never rewritten.
        QCOMPARE(bytesOf(file), was);
        QCOMPARE(child<QLineEdit>(&jackpot, QStringLiteral("TotalJackpot"))->text(),
                 QStringLiteral("800"));
        // Nor does Apply Table take a number of teams from it.
        child<QPushButton>(&jackpot, QStringLiteral("ApplyTable"))->click();
        // Places stay at 3 and the user is asked for a team count, since the 37 in the damaged
        // file is not used.
        QCOMPARE(jackpot.places(), 3);
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("The number of teams is not known yet: draw the teams, or type it "
                                "in Calculate Purse"));
    }

    void payoutTableEdited()
    {
        TestProgram p;
        p.startUp();
        drawTeams(p, 12);
        JackpotWindow jackpot(p.ctx, QStringLiteral("001"), nullptr);
        QStringList seen;
        // Row 1 of the grid is the row for 10 teams and the last row covers any number of teams.
        // The test changes row 1 to 12 teams at 60/30, which adds up to 90 and must be refused.
        p.state().event.runModal = [&](QDialog& d) {
            auto* grid = child<QTableWidget>(&d, QStringLiteral("PayoutGrid"));
            seen << grid->item(1, 0)->text() << grid->item(grid->rowCount() - 1, 0)->text();
            grid->item(1, 0)->setText(QStringLiteral("12"));
            grid->item(1, 1)->setText(QStringLiteral("60/30"));
            clickOk(&d, QStringLiteral("PayoutOK"));
            // Refused, naming the row; nothing kept.
            seen << p.prompter().lastMessage().text
                 << p.ctx.settings->read(QStringLiteral("PayoutTable"));
            // Corrected to 70/30, the table is accepted and stored in the PayoutTable setting as
            // count:split entries joined by '|'.
            grid->item(1, 1)->setText(QStringLiteral("70/30"));
            clickOk(&d, QStringLiteral("PayoutOK"));
            return d.result();
        };
        child<QPushButton>(&jackpot, QStringLiteral("EditPayoutTable"))->click();
        QCOMPARE(seen,
                 (QStringList{"10", "any", "Row 2: the percentages add up to 90, not 100", ""}));
        QVERIFY(p.ctx.settings->read(QStringLiteral("PayoutTable"))
                    .startsWith(QStringLiteral("5:100|12:70/30|15:")));
        child<QPushButton>(&jackpot, QStringLiteral("ApplyTable"))->click();
        // With 12 drawn teams the edited row applies: two places, 70 for first, with the place
        // marked as a percentage.
        QCOMPARE(jackpot.places(), 2);
        QCOMPARE(child<QLineEdit>(&jackpot, QStringLiteral("Amount_1"))->text(),
                 QStringLiteral("70"));
        QVERIFY(child<QRadioButton>(&jackpot, QStringLiteral("Percent_2"))->isChecked());
    }

    // The new buttons sit in a row of their own inside the window, whatever the places.
    void purseButtonsBelowSaveAndCancel_data()
    {
        QTest::addColumn<int>("places");
        // The place counts cover both ends and each side of 6/7 and of 10/11.
        for (int places : {1, 6, 7, 10, 11, 30})
            QTest::addRow("%d places", places) << places;
    }
    void purseButtonsBelowSaveAndCancel()
    {
        QFETCH(int, places);
        TestProgram p;
        p.startUp();
        JackpotWindow jackpot(p.ctx, QStringLiteral("001"), nullptr);
        type(&jackpot, QStringLiteral("TotalJackpot"), QStringLiteral("100"));
        // Spins the place count one click at a time until it matches the row's value.
        while (jackpot.places() < places)
            child<QToolButton>(&jackpot, QStringLiteral("Spin1Up"))->click();
        while (jackpot.places() > places)
            child<QToolButton>(&jackpot, QStringLiteral("Spin1Down"))->click();
        // The save button's top-left corner must sit at 2040 twips across and at buttonTop for
        // this place count, both converted to pixels.
        const QRect save = child<QPushButton>(&jackpot, QStringLiteral("Command3D1"))->geometry();
        QCOMPARE(save.topLeft(),
                 QPoint(twips::toPixels(2040), twips::toPixels(jackpotscreen::buttonTop(places))));
        const QRect inside(QPoint(0, 0), jackpot.size());
        for (const char* name : {"CalculatePurse", "ApplyTable", "EditPayoutTable"}) {
            const QRect button = child<QPushButton>(&jackpot, QLatin1String(name))->geometry();
            QVERIFY2(inside.contains(button), name);
            // Each purse button must lie inside the window and wholly below the save button.
            QVERIFY(button.top() > save.bottom());
        }
    }
};

// Runs the tests with a full application object, which the widgets need.
QTEST_MAIN(TestPurseWindow)
#include "test_pursewindow.moc"
