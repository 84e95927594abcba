/*
 * Qt Test cases that drive the result-posting screen, the progressive and jackpot dialogs and the
 * printed results and payout sheet through their widgets, which are found by object name. Each
 * test builds a TestProgram and starts it up, writes the event, team or jackpot files it needs
 * into the test directory, then simulates keys and clicks. The tests check grid cells, the files
 * written, prompter messages and help or print requests. Modal dialogs opened from menus go
 * through the state's runModal hook, which each test replaces with a lambda that works the dialog
 * and returns its result. PDF checks run pdftotext and compare word boxes, in twips, with column
 * rules, shifted by a margin measured from a heading word.
 */
#include "app/centraloffice.h"
#include "events/eventdirectory.h"
#include "events/trclean.h"
#include "events/trevnt.h"
#include "platform/qtprinter.h"
#include "platform/textfile.h"
#include "results/jackpotwindow.h"
#include "results/payoutsheetprint.h"
#include "results/postingscreen.h"
#include "results/progressive.h"
#include "results/resultsprint.h"
#include "results/trresult.h"
#include "shell/twips.h"
#include "support/testdir.h"
#include "teams/teamlist.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using postingscreen::cellText;
using postingscreen::child;
using postingscreen::post;

// Makes Spring Jackpot in R$TR001.DAT, roping number 8, the current event in memory only; it
// writes no file, so the caller must supply the event's data files itself.
void useEvent(TestProgram& p)
{
    // Shown as the window's title label, Label1.
    p.state().event.name = QStringLiteral("Spring Jackpot");
    p.state().event.file = QStringLiteral("R$TR001.DAT");
    // Label2 shows this number as "#  8  Roping".
    p.state().event.ropingNumber = 8;
}

// Events "Spring Jackpot" (002, #8, two teams) and "Fall Classic" (001, #10, three teams);
// the first is current.
void twoEvents(TestProgram& p)
{
    p.startUp();
    // Loads the event directory into the state before new events are added to it.
    QVERIFY(eventdirectory::read(p.dir(), p.state().event));
    QVERIFY(eventdirectory::createEvent(p.dir(), p.state().event, QStringLiteral("Fall Classic")));
    // Fall Classic's registration file; its leading 10 is the roping number Label2 shows after
    // switching to this event.
    QVERIFY(textfile::writeLines(p.path(QStringLiteral("R$TR001.DAT")),
                                 {QStringLiteral("TR#= 10; 1; 5; 3")}));
    // Three Fall Classic teams, H1 & L1 to H3 & L3, with handicaps 4 for the header and 5 for the
    // heeler.
    TeamList fall;
    for (int i = 1; i <= 3; ++i)
        fall.append({QStringLiteral(" %1").arg(i), entrytext::make(4, QStringLiteral("H%1").arg(i)),
                     entrytext::make(5, QStringLiteral("L%1").arg(i))});
    QVERIFY(teamfile::write(p.path(QStringLiteral("R#tr001.DAT")), fall));
    // Created second, Spring Jackpot gets file number 002 and becomes the current event.
    QVERIFY(
        eventdirectory::createEvent(p.dir(), p.state().event, QStringLiteral("Spring Jackpot")));
    QCOMPARE(p.state().event.file, QStringLiteral("R$TR002.DAT"));
    QVERIFY(textfile::writeLines(p.path(QStringLiteral("R$TR002.DAT")),
                                 {QStringLiteral("TR#= 8; 1; 5; 3")}));
    // Spring Jackpot's two teams, whose results go to the R#tr002 files.
    TeamList spring;
    spring.append({QStringLiteral(" 1"), entrytext::make(4, QStringLiteral("AL BEAN")),
                   entrytext::make(4, QStringLiteral("CY DALE"))});
    spring.append({QStringLiteral(" 2"), entrytext::make(3, QStringLiteral("ED FOX")),
                   entrytext::make(4, QStringLiteral("GUS HALE"))});
    QVERIFY(teamfile::write(p.path(QStringLiteral("R#tr002.DAT")), spring));
}

// Returns the menu's action texts in menu order, so a comparison also checks the order of the
// items.
QStringList menuTexts(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out.append(a->text());
    return out;
}

// One word of a PDF page with its horizontal extent only; the vertical position is not kept.
struct Word {
    QString text;
    double left, right; // twips from the left of the page
};

// The words of a PDF's first page with their boxes, as pdftotext -bbox finds them.
QList<Word> wordsOf(const QString& pdf)
{
    // Page 1 only ("-f 1 -l 1"), written to standard output ("-") as HTML holding one word element
    // per word.
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // A run that does not finish within 60 seconds yields no words, and the callers' checks then
    // fail.
    if (!tool.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    // Captures xMin, xMax and the word's text; yMin is matched but not captured. The expression is
    // static, so it is compiled once.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // pdftotext gives coordinates in points, and 1 point is 20 twips: a word at xMin 47.25
        // starts at 945 twips.
        words.append({m.captured(3), m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20});
    }
    return words;
}

} // namespace

class TestResultWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Uses the golden go-round input, whose grid has four teams, with useEvent naming Spring
    // Jackpot as current.
    void postingScreen()
    {
        TestProgram p;
        p.startUp();
        p.copyFrom(QStringLiteral("tests/results/golden/goround/input"));
        useEvent(p);
        TRResult window(p.ctx, nullptr);
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("TRResult"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Team Roping Result Posting"));
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label1"))->text(),
                 QStringLiteral("Spring Jackpot"));
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label2"))->text(),
                 QStringLiteral("#  8  Roping"));
        // Label3 stays hidden until progressive ropings are set, as
        // menuScreensRunThroughTheModalRunner shows.
        QVERIFY(!child<QLabel>(&window, QStringLiteral("Label3"))->isVisible());
        auto* grid = child<QTableWidget>(&window, QStringLiteral("Grid1"));
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("HANDICAP"));
        QCOMPARE(cellText(grid, 1, 4), QStringLiteral("-2"));
        // Columns 6 and 7 are narrowed to one pixel before the winner is determined; column 6
        // widens once it is.
        QCOMPARE(grid->columnWidth(7), 1);
        QCOMPARE(grid->columnWidth(6), 1);
        auto* goRound = child<QPushButton>(&window, QStringLiteral("SSCommand1"));
        QCOMPARE(goRound->text(), QStringLiteral("Determine Winner"));
        // Command3D2 stays disabled until the winner is determined.
        QVERIFY(!child<QPushButton>(&window, QStringLiteral("Command3D2"))->isEnabled());

        // Posts a time of 7.2 and a penalty of 5 to the first team; the total in column 5 is
        // recomputed at once.
        post(window, 0, 2, QStringLiteral("7.2"));
        post(window, 0, 3, QStringLiteral("5"));
        QCOMPARE(cellText(grid, 0, 5), QStringLiteral(" 11.7"));
        QVERIFY(grid->isEnabled());
        // After posting, the current cell stays on the last posted cell, row 0 and column 3.
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentColumn(), 3);
        // Each posting is written to the event's results file (the "A" file) straight away, not
        // only when the window closes.
        QVERIFY(textfile::readLines(p.path(QStringLiteral("R#tr001A.DAT")))
                    ->first()
                    .contains(QStringLiteral(" ; 7.2 ; 5 ; ")));

        // Enter in the grid opens the box over any cell; Escape leaves the cell as it was.
        grid->setCurrentCell(2, 1);
        // Return opens the Text1 edit box over the current cell and disables the grid until the
        // box closes.
        QTest::keyClick(grid, Qt::Key_Return);
        auto* edit = child<QLineEdit>(&window, QStringLiteral("Text1"));
        QVERIFY(edit->isVisible());
        QVERIFY(!grid->isEnabled());
        QCOMPARE(edit->text(), QStringLiteral("ED FOX & GUS HALE"));
        // Text typed into the box is thrown away by Escape, and the cell keeps its old value.
        QTest::keyClicks(edit, QStringLiteral("XX"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!edit->isVisible());
        QCOMPARE(cellText(grid, 2, 1), QStringLiteral("ED FOX & GUS HALE"));

        // A click on another column opens nothing.
        const QRect teamCell = grid->visualRect(grid->model()->index(1, 1));
        // Clicking a team cell leaves the edit box closed.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, teamCell.center());
        QVERIFY(!edit->isVisible());

        window.findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
        // The Help action asks for help topic 400000.
        QCOMPARE(p.help().requests, QList<int>{400000});
        QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuSetHandicap"))->isVisible());
        // Print Setup is passed to the printing service, which counts the call.
        window.findChild<QAction*>(QStringLiteral("mnuPrintSetup"))->trigger();
        QCOMPARE(p.printing().setups, 1);

        // Determine the winner without a jackpot: asked, answered No, nobody paid.
        p.prompter().queueAnswer(Prompter::Answer::No);
        goRound->click();
        // Once the winner is determined, the rows are sorted and the first row shows place 1.
        QCOMPARE(cellText(grid, 0, 0).trimmed(), QStringLiteral("1"));
        QVERIFY(!goRound->isEnabled());
        QVERIFY(child<QPushButton>(&window, QStringLiteral("Command3D2"))->isEnabled());
        // The prize column is widened once winners exist.
        QVERIFY(grid->columnWidth(6) > 1);
        // No click opens an entry once the winner is determined.
        const QRect timeCell = grid->visualRect(grid->model()->index(1, 2));
        // After the winner is determined, even a click on a time cell opens no entry box.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, timeCell.center());
        QVERIFY(!edit->isVisible());
    }

    void progressiveScreen()
    {
        TestProgram p;
        p.startUp();
        // Seeds the progressive file with one progression, which the box shows on opening.
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R#tr001P.DAT")), {";1;1"}));
        Progresn window(p.ctx, QStringLiteral("001"), nullptr);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("# of Progressive Ropings"));
        auto* box = child<QLineEdit>(&window, QStringLiteral("EF_Progressions"));
        QCOMPARE(box->text(), QStringLiteral("1"));
        box->clear();
        // Both "x" and "0" are refused with a beep each, so the box stays empty and the beep count
        // is 2.
        QTest::keyClicks(box, QStringLiteral("x0"));
        QCOMPARE(box->text(), QString());
        QCOMPARE(p.prompter().beeps(), 2);
        // After the keys 3 and 4 the box reads "9", not "34".
        QTest::keyClicks(box, QStringLiteral("34"));
        QCOMPARE(box->text(), QStringLiteral("9"));
        box->clear();
        // OK with an empty box shows a prompt and leaves the dialog open.
        child<QPushButton>(&window, QStringLiteral("Command3D1"))->click();
        QCOMPARE(p.prompter().lastMessage().title,
                 QStringLiteral("Enter the Number of Progressions"));
        QVERIFY(window.isVisible());
        QTest::keyClicks(box, QStringLiteral("3"));
        child<QPushButton>(&window, QStringLiteral("Command3D1"))->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // Saving rewrites the first field as " 3" and keeps the second field, 1, from the seeded
        // line.
        QCOMPARE(*textfile::readLines(p.path(QStringLiteral("R#tr001P.DAT"))),
                 QStringList{"; 3; 1"});
    }

    void jackpotScreen()
    {
        TestProgram p;
        // A fresh program has no jackpot file for event 001, so the screen starts with 3 places
        // and a $0.00 payout.
        p.startUp();
        JackpotWindow window(p.ctx, QStringLiteral("001"), nullptr);
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("JACKPOT"));
        QCOMPARE(child<QLabel>(&window, QStringLiteral("EF_SECTIONS"))->text(),
                 QStringLiteral("3"));
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label5"))->text(), QStringLiteral("$0.00"));
        QVERIFY(child<QLineEdit>(&window, QStringLiteral("Amount_3"))->isVisible());
        QVERIFY(!child<QLineEdit>(&window, QStringLiteral("Amount_4"))->isVisible());
        // Labels exist up to the 22nd place even though only three places are shown.
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Place_22"))->text(),
                 QStringLiteral("22nd Place"));
        // With six places or fewer the width is 6255 twips, which is 240 + 960 × 5 + 1215.
        QCOMPARE(window.width(), twips::toPixels(6255));

        // Spinning without a purse asks for it, and goes on.
        child<QToolButton>(&window, QStringLiteral("Spin1Down"))->click();
        // Spin1Down removes a place, from 3 to 2, and also asks for the missing purse without
        // stopping.
        QCOMPARE(window.places(), 2);
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Please Enter Total Jackpot Amount"));
        child<QToolButton>(&window, QStringLiteral("Spin1Up"))->click();

        auto* total = child<QLineEdit>(&window, QStringLiteral("TotalJackpot"));
        // The comma is refused and a message is shown, so the field keeps the digits "1000".
        QTest::keyClicks(total, QStringLiteral("1,000"));
        QCOMPARE(total->text(), QStringLiteral("1000"));
        QCOMPARE(p.prompter().lastMessage().text, QStringLiteral("Jackpot Amount Must Be Numeric"));
        // The message count is taken here so the later check proves that only the "2a00" entry
        // adds a message.
        const int before = int(p.prompter().messages().size());
        QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("Amount_1")),
                         QStringLiteral("50"));
        // Place 1 becomes 50 percent of the total; place 2 likewise becomes 30 percent.
        child<QRadioButton>(&window, QStringLiteral("Percent_1"))->click();
        QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("Amount_2")),
                         QStringLiteral("30"));
        child<QRadioButton>(&window, QStringLiteral("Percent_2"))->click();
        // The "a" is refused, so Amount_3 holds 200 dollars, which the saved file shows as ";200 ;
        // $".
        QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("Amount_3")),
                         QStringLiteral("2a00"));
        QCOMPARE(p.prompter().lastMessage().text, QStringLiteral("Amount Must Be Numeric"));
        QCOMPARE(int(p.prompter().messages().size()), before + 1);
        // Label5 adds the places' payouts: 50% and 30% of $1,000 are $800, and $200 more makes
        // $1,000.00.
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label5"))->text(),
                 QStringLiteral("$1,000.00"));
        // An amount the program cannot hold is refused at the key that makes it.
        auto* fourth = child<QLineEdit>(&window, QStringLiteral("Amount_4"));
        // A fourth place is added so Amount_4 can take input.
        child<QToolButton>(&window, QStringLiteral("Spin1Up"))->click();
        QTest::keyClicks(fourth, QStringLiteral("90000000000000000"));
        // Nine digits are kept, since a tenth would make $9,000,000,000, which is over the limit,
        // and a message is shown.
        QCOMPARE(fourth->text(), QStringLiteral("900000000"));
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Amount Must Not Be Over $999,999,999.99"));
        // The fourth place is cleared and removed again, so three places remain.
        fourth->clear();
        child<QToolButton>(&window, QStringLiteral("Spin1Down"))->click();

        // Ten places widen the window; back to six narrows it and drops places 7 to 10.
        for (int i = 0; i < 7; ++i)
            child<QToolButton>(&window, QStringLiteral("Spin1Up"))->click();
        // Seven Spin1Up clicks from 3 places reach 10.
        QCOMPARE(window.places(), 10);
        // Above six places each place adds 960 twips: 240 + 960 × 9 + 1215 = 10095 twips for ten.
        QCOMPARE(window.width(), twips::toPixels(240 + 960 * 9 + 1215));
        QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("Amount_8")),
                         QStringLiteral("5"));
        // Four Spin1Down clicks return to six places, so the width is back to 6255.
        for (int i = 0; i < 4; ++i)
            child<QToolButton>(&window, QStringLiteral("Spin1Down"))->click();
        QCOMPARE(window.width(), twips::toPixels(6255));
        // The hidden place-8 box keeps its text, but the save below writes only the six shown
        // places.
        QCOMPARE(child<QLineEdit>(&window, QStringLiteral("Amount_8"))->text(),
                 QStringLiteral("5"));
        child<QPushButton>(&window, QStringLiteral("Command3D1"))->click();
        const QStringList lines = *textfile::readLines(p.path(QStringLiteral("R#tr001J.DAT")));
        // One summary line plus one line per place makes 7 lines for six places.
        QCOMPARE(lines.size(), 7);
        // The summary line holds the place count, the total jackpot and the sum of the payouts: 6,
        // 1000 and 1000.
        QCOMPARE(lines[0], QStringLiteral(";6 ; 1000 ;  1000"));
        QCOMPARE(lines[1], QStringLiteral(";50 ; %"));
        QCOMPARE(lines[3], QStringLiteral(";200 ; $"));

        // Reopened, the screen shows the saved definition.
        JackpotWindow again(p.ctx, QStringLiteral("001"), nullptr);
        // The constructor reads the saved file, so the values are checked without showing the
        // window.
        QCOMPARE(again.places(), 6);
        QVERIFY(child<QRadioButton>(&again, QStringLiteral("Percent_2"))->isChecked());
        QCOMPARE(child<QLabel>(&again, QStringLiteral("Label5"))->text(),
                 QStringLiteral("$1,000.00"));
    }

    // A preset fills the places in percent; any place can still be changed before saving.
    void jackpotPresets()
    {
        // Presets fill the places with percentages of the total jackpot, which is typed first
        // here.
        TestProgram p;
        p.startUp();
        JackpotWindow window(p.ctx, QStringLiteral("001"), nullptr);
        window.show();
        auto* presets = child<QComboBox>(&window, QStringLiteral("CB_Preset"));
        // No preset is selected when the window opens.
        QCOMPARE(presets->currentIndex(), -1);
        QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("TotalJackpot")),
                         QStringLiteral("2000"));
        QTest::keyClicks(child<QLineEdit>(&window, QStringLiteral("Amount_1")),
                         QStringLiteral("150"));

        // End picks the last preset, giving eight places, and replaces the 150 typed into Amount_1
        // with 23.
        QTest::keyClick(presets, Qt::Key_End);
        QCOMPARE(window.places(), 8);
        QCOMPARE(child<QLabel>(&window, QStringLiteral("EF_SECTIONS"))->text(),
                 QStringLiteral("8"));
        QVERIFY(child<QLineEdit>(&window, QStringLiteral("Amount_8"))->isVisible());
        // Eight places give a width of 240 + 960 × 7 + 1215 = 8175 twips.
        QCOMPARE(window.width(), twips::toPixels(240 + 960 * 7 + 1215));
        QCOMPARE(child<QLineEdit>(&window, QStringLiteral("Amount_1"))->text(),
                 QStringLiteral("23"));
        QVERIFY(child<QRadioButton>(&window, QStringLiteral("Percent_8"))->isChecked());
        // The preset's percentages pay out the whole $2,000 total.
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label5"))->text(),
                 QStringLiteral("$2,000.00"));
        // After a preset is applied, the combo box goes back to no selection, so the same preset
        // can be picked again.
        QCOMPARE(presets->currentIndex(), -1);

        // Home picks the first preset, with four places, and the window goes back to its narrow
        // width.
        QTest::keyClick(presets, Qt::Key_Home);
        QCOMPARE(window.places(), 4);
        QCOMPARE(window.width(), twips::toPixels(6255));
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label5"))->text(),
                 QStringLiteral("$2,000.00"));

        // The fourth place changed to a fixed $50.
        auto* fourth = child<QLineEdit>(&window, QStringLiteral("Amount_4"));
        fourth->clear();
        QTest::keyClicks(fourth, QStringLiteral("50"));
        child<QRadioButton>(&window, QStringLiteral("Dollar_4"))->click();
        // With $2,000 paid before and $1,850 after, the fourth place's preset share was $200, or
        // 10%, now replaced by a fixed $50.
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label5"))->text(),
                 QStringLiteral("$1,850.00"));
        child<QPushButton>(&window, QStringLiteral("Command3D1"))->click();
        // Percent places are saved as ";<n> ; %" and fixed amounts as ";<n> ; $"; the summary
        // holds 4 places, a 2000 total and an 1850 payout.
        QCOMPARE(*textfile::readLines(p.path(QStringLiteral("R#tr001J.DAT"))),
                 (QStringList{";4 ; 2000 ;  1850", ";40 ; %", ";30 ; %", ";20 ; %", ";50 ; $"}));
    }

    void selectAnotherRopingReloads()
    {
        TestProgram p;
        // Spring Jackpot, event 002 with two teams, is current when the window opens.
        twoEvents(p);
        TRResult window(p.ctx, nullptr);
        window.show();
        QCOMPARE(menuTexts(window.fileMenu()),
                 (QStringList{"Select Another Roping", "Print Setup", "Export Results...",
                              "Print Payout Sheet", "Export Payout Sheet...", "File Utilities"}));
        // No roping-number menu exists on this screen.
        QVERIFY(!window.findChild<QMenu*>(QStringLiteral("mnuRopingNumber")));
        auto* grid = child<QTableWidget>(&window, QStringLiteral("Grid1"));
        QCOMPARE(grid->rowCount(), 2);
        // The winner is determined on the old event, so the reload can be checked for resetting
        // the buttons and the prize column.
        post(window, 0, 2, QStringLiteral("6.5"));
        p.prompter().queueAnswer(Prompter::Answer::No);
        child<QPushButton>(&window, QStringLiteral("SSCommand1"))->click();
        QVERIFY(child<QPushButton>(&window, QStringLiteral("Command3D2"))->isEnabled());

        QStringList opened;
        // Stands in for the modal run of the event selection dialog: it records the dialog's name,
        // chooses the first row (Fall Classic) and continues.
        p.state().event.runModal = [&](QDialog& d) {
            opened << d.objectName();
            auto& select = static_cast<TREvnt&>(d);
            select.chooseRow(0);
            select.continueSelect();
            return d.result();
        };
        window.findChild<QAction*>(QStringLiteral("mnuFileSelect"))->trigger();
        QCOMPARE(opened, QStringList{QStringLiteral("TREvnt")});
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label1"))->text(),
                 QStringLiteral("Fall Classic"));
        // The roping number comes from the newly selected event's own file.
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label2"))->text(),
                 QStringLiteral("#  10  Roping"));
        // The grid reloads from Fall Classic's team file, three teams such as H3 & L3.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(cellText(grid, 2, 1), QStringLiteral("H3 & L3"));
        // Loading the newly selected event creates its results file.
        QVERIFY(textfile::exists(p.path(QStringLiteral("R#tr001A.DAT"))));
        // Selecting an event resets the screen to the state before any winner is determined.
        QVERIFY(child<QPushButton>(&window, QStringLiteral("SSCommand1"))->isEnabled());
        QVERIFY(!child<QPushButton>(&window, QStringLiteral("Command3D2"))->isEnabled());
        QCOMPARE(grid->columnWidth(6), 1);

        // Entries now go to the new event's file, never to the old one.
        const QStringList before = *textfile::readLines(p.path(QStringLiteral("R#tr002A.DAT")));
        post(window, 1, 2, QStringLiteral("9.9"));
        QVERIFY(textfile::readLines(p.path(QStringLiteral("R#tr001A.DAT")))
                    ->at(1)
                    .contains(QStringLiteral(" ; 9.9 ; ")));
        QCOMPARE(*textfile::readLines(p.path(QStringLiteral("R#tr002A.DAT"))), before);
    }

    void selectedEventWithoutRegistrationFile()
    {
        TestProgram p;
        twoEvents(p);
        TRResult window(p.ctx, nullptr);
        // Fall Classic's registration file is removed before it is selected, so loading it fails.
        QVERIFY(QFile::remove(p.path(QStringLiteral("R$TR001.DAT"))));
        p.state().event.runModal = [&](QDialog& d) {
            auto& select = static_cast<TREvnt&>(d);
            select.chooseRow(0);
            select.continueSelect();
            return d.result();
        };
        window.findChild<QAction*>(QStringLiteral("mnuFileSelect"))->trigger();
        // The failed load shows this message and clears the grid.
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Team Roping Event Directory Missing"));
        // Nothing of the previous event is left to post into.
        QCOMPARE(child<QTableWidget>(&window, QStringLiteral("Grid1"))->rowCount(), 0);
        QVERIFY(!child<QPushButton>(&window, QStringLiteral("SSCommand1"))->isEnabled());
        QVERIFY(!child<QPushButton>(&window, QStringLiteral("Command3D2"))->isEnabled());
        // A failed load creates no results file for the event.
        QVERIFY(!textfile::exists(p.path(QStringLiteral("R#tr001A.DAT"))));
    }

    void exportResultsAsCsvAndPage()
    {
        TestProgram p;
        twoEvents(p);
        TRResult window(p.ctx, nullptr);
        window.show();
        // Posts 7.5 to the second team, which the export must show.
        post(window, 1, 2, QStringLiteral("7.5"));
        QString suggested;
        QString target = p.path(QStringLiteral("out.csv"));
        // Replaces the file dialog: it keeps the suggested name and returns the chosen target
        // whatever was suggested.
        window.exporter().chooseFile = [&](QWidget*, const QString&, const QString& name) {
            suggested = name;
            return target;
        };
        auto* action = window.findChild<QAction*>(QStringLiteral("mnuExportResults"));
        QVERIFY(action);
        action->trigger();
        // The suggested name is the event name plus " Results.html", in the program directory.
        QCOMPARE(suggested, p.path(QStringLiteral("Spring Jackpot Results.html")));
        // A .csv target gets CSV text that starts with the UTF-8 byte order mark, EF BB BF,
        // followed by the header row.
        QVERIFY(textfile::readBytes(target)->startsWith("\xEF\xBB\xBFPlace,Team #,"));
        const QStringList lines = *textfile::readLines(target);
        // One header line plus two team lines; the posted 7.5 is on the second team's line.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[2].contains(QStringLiteral(",7.5,")));
        // The closing message ends with the path of the file written.
        QVERIFY(p.prompter().lastMessage().text.endsWith(QStringLiteral("out.csv")));

        target = p.path(QStringLiteral("out.html"));
        // The same action with an .html target writes a full HTML page with one table cell per
        // value.
        action->trigger();
        const QByteArray page = *textfile::readBytes(target);
        QVERIFY(page.startsWith("<!DOCTYPE html>"));
        QVERIFY(page.contains("<td>7.5</td>"));
    }

    // Two teams tie for first of three places: they share $800.01, the odd cent to team 9, which
    // ran first though the grid lists team 10 first; the third place goes unpaid. Grid, export
    // and print agree.
    void payoutSheetFromTheResultScreen()
    {
        // Replaces Spring Jackpot's teams with teams numbered 9 and 10 and the same names.
        TestProgram p;
        twoEvents(p);
        TeamList spring;
        spring.append({QStringLiteral(" 9"), entrytext::make(4, QStringLiteral("AL BEAN")),
                       entrytext::make(4, QStringLiteral("CY DALE"))});
        spring.append({QStringLiteral(" 10"), entrytext::make(3, QStringLiteral("ED FOX")),
                       entrytext::make(4, QStringLiteral("GUS HALE"))});
        QVERIFY(teamfile::write(p.path(QStringLiteral("R#tr002.DAT")), spring));
        // A real print service, so printing writes a PDF file into the program directory.
        p.ctx.printing = std::make_unique<QtPrintService>(p.dir(), p.prompter());
        JackpotDefinition def;
        // Three places paid as dollar amounts, as the tie's shared $800.01 (500.01 + 300) shows,
        // totalling $1,000.01.
        def.totalJackpot = QStringLiteral("1000.01");
        def.amounts = {{QStringLiteral("500.01"), false},
                       {QStringLiteral("300"), false},
                       {QStringLiteral("200"), false}};
        QVERIFY(jackpotfile::write(p.path(QStringLiteral("R#tr002J.DAT")), def));
        TRResult window(p.ctx, nullptr);
        window.show();
        // Both teams post 7.5, so they tie for first place.
        post(window, 0, 2, QStringLiteral("7.5"));
        post(window, 1, 2, QStringLiteral("7.5"));

        // Before the winners are determined there is no sheet.
        window.findChild<QAction*>(QStringLiteral("mnuPrintPayoutSheet"))->trigger();
        // Without winners, the payout sheet action only shows a message and no PDF is written.
        QVERIFY(p.prompter().lastMessage().text.startsWith(QStringLiteral("Determine the Winner")));
        QVERIFY(QDir(p.dir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());

        child<QPushButton>(&window, QStringLiteral("SSCommand1"))->click();
        auto* grid = child<QTableWidget>(&window, QStringLiteral("Grid1"));
        // Team 10 is listed first, but team 9 gets the odd cent: $800.01 splits as $400.00 and
        // $400.01.
        QCOMPARE(cellText(grid, 0, 0).trimmed(), QStringLiteral("10"));
        QCOMPARE(cellText(grid, 0, 6), QStringLiteral("$400.00"));
        QCOMPARE(cellText(grid, 1, 6), QStringLiteral("$400.01"));

        const QString target = p.path(QStringLiteral("sheet.csv"));
        window.exporter().chooseFile = [&](QWidget*, const QString&, const QString&) {
            return target;
        };
        window.findChild<QAction*>(QStringLiteral("mnuExportPayoutSheet"))->trigger();
        // Each prize splits between header and heeler, the header taking the odd cent: $400.01
        // gives $200.01 and $200.00. The unpaid third place adds $200.00, and the grand total is
        // quoted because "$1,000.01" contains a comma.
        QCOMPARE(*textfile::readLines(target),
                 (QStringList{"\xEF\xBB\xBFPlace,Team #,Header,Header's Share,Heeler,Heeler's "
                              "Share,Prize",
                              "1-2,10,ED FOX,$200.00,GUS HALE,$200.00,$400.00",
                              "1-2,9,AL BEAN,$200.01,CY DALE,$200.00,$400.01",
                              ",,Total of the cheques,$400.01,,$400.00,$800.01",
                              ",,Not paid: 1 place(s) without a team,,,,$200.00",
                              ",,Total payout of the places,,,,\"$1,000.01\""}));

        // Printing the sheet writes exactly one PDF, and its text is checked only where pdftotext
        // is installed.
        window.findChild<QAction*>(QStringLiteral("mnuPrintPayoutSheet"))->trigger();
        const QStringList pdfs = QDir(p.dir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        QStringList printed;
        for (const Word& w : wordsOf(p.path(pdfs.first())))
            printed.append(w.text);
        // Each amount and name must appear as a whole word on the printed page.
        for (const char* text : {"$400.01", "$200.01", "$800.01", "$1,000.01", "GUS"})
            QVERIFY2(printed.contains(QLatin1String(text)), text);
    }

    void fileUtilitiesRenameRefreshesTitle()
    {
        TestProgram p;
        twoEvents(p);
        TRResult window(p.ctx, nullptr);
        window.show();
        // A time is posted first so the test can check that renaming keeps it.
        post(window, 1, 2, QStringLiteral("7"));
        // Drives the file utilities dialog: renames the event in row 1 to "Spring Go", applies the
        // change and closes.
        p.state().event.runModal = [&](QDialog& d) {
            auto& clean = static_cast<TRClean&>(d);
            clean.renameRow(1);
            child<QLineEdit>(&clean, QStringLiteral("Text1"))->setText(QStringLiteral("Spring Go"));
            clean.changeName();
            clean.exitOrCancel();
            return d.result();
        };
        window.findChild<QAction*>(QStringLiteral("mnuFileUtilities"))->trigger();
        // Renaming the current event updates the title at once.
        QCOMPARE(child<QLabel>(&window, QStringLiteral("Label1"))->text(),
                 QStringLiteral("Spring Go"));
        auto* grid = child<QTableWidget>(&window, QStringLiteral("Grid1"));
        // The grid is not emptied by the rename: both rows remain, and the posted 7 stays in row
        // 1.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(cellText(grid, 1, 2), QStringLiteral("7"));
    }

    void fileUtilitiesDeleteClearsThenReloads()
    {
        TestProgram p;
        twoEvents(p);
        TRResult window(p.ctx, nullptr);
        auto* grid = child<QTableWidget>(&window, QStringLiteral("Grid1"));
        auto* title = child<QLabel>(&window, QStringLiteral("Label1"));
        QStringList seen;
        // One runner serves both dialogs. The utilities dialog deletes row 1 with a Yes
        // confirmation queued beforehand, and the selection dialog that follows records the
        // screen's state, then picks Fall Classic.
        p.state().event.runModal = [&](QDialog& d) {
            if (auto* clean = qobject_cast<TRClean*>(&d)) {
                p.prompter().queueAnswer(Prompter::Answer::Yes);
                clean->deleteRow(1);
                clean->exitOrCancel();
            } else if (auto* select = qobject_cast<TREvnt*>(&d)) {
                // While another event is chosen the deleted one is gone from the screen.
                seen << QStringLiteral("%1 rows, title '%2'")
                            .arg(grid->rowCount())
                            .arg(title->text());
                // Row 0 here is Fall Classic, the only event left.
                select->chooseRow(0);
                select->continueSelect();
            }
            return d.result();
        };
        window.findChild<QAction*>(QStringLiteral("mnuFileUtilities"))->trigger();
        // The selection dialog opened while the screen was empty and the title blank.
        QCOMPARE(seen, QStringList{QStringLiteral("0 rows, title ''")});
        // Deleting the current event removes its results file.
        QVERIFY(!textfile::exists(p.path(QStringLiteral("R#tr002A.DAT"))));
        QCOMPARE(title->text(), QStringLiteral("Fall Classic"));
        QCOMPARE(grid->rowCount(), 3);
        // After the reload, the winner can be determined for the newly selected event.
        QVERIFY(child<QPushButton>(&window, QStringLiteral("SSCommand1"))->isEnabled());
    }

    void menuScreensRunThroughTheModalRunner()
    {
        TestProgram p;
        twoEvents(p);
        TRResult window(p.ctx, nullptr);
        QStringList opened;
        // Works each dialog through the runner: it types a $500 total into the jackpot dialog and
        // 3 progressions into the other, then presses OK.
        p.state().event.runModal = [&](QDialog& d) {
            opened << d.objectName();
            if (d.objectName() == QLatin1String("JACKPOT")) {
                QTest::keyClicks(child<QLineEdit>(&d, QStringLiteral("TotalJackpot")),
                                 QStringLiteral("500"));
                child<QPushButton>(&d, QStringLiteral("Command3D1"))->click();
            } else {
                auto* box = child<QLineEdit>(&d, QStringLiteral("EF_Progressions"));
                box->clear();
                QTest::keyClicks(box, QStringLiteral("3"));
                child<QPushButton>(&d, QStringLiteral("Command3D1"))->click();
            }
            return d.result();
        };
        window.findChild<QAction*>(QStringLiteral("mnuDefineJackpot"))->trigger();
        window.findChild<QAction*>(QStringLiteral("mnuSetProgressive"))->trigger();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0], QStringLiteral("JACKPOT"));
        // The jackpot is saved for the current event, 002, and its summary line holds the 500
        // total.
        QVERIFY(textfile::readLines(p.path(QStringLiteral("R#tr002J.DAT")))
                    ->first()
                    .contains(QStringLiteral("500")));
        // With progressions set, the goround button reads "Complete Rnd 1" and Label3 becomes
        // visible.
        QCOMPARE(child<QPushButton>(&window, QStringLiteral("SSCommand1"))->text(),
                 QStringLiteral("Complete Rnd 1"));
        QVERIFY(child<QLabel>(&window, QStringLiteral("Label3"))->isVisibleTo(&window));
    }

    // On paper, measured in the PDF itself: totals of 10 and more and large prizes stay between
    // the rules of their columns.
    void printedValuesStayInsideTheirColumns()
    {
        // The test is skipped where pdftotext is not installed, because the checks need word
        // positions from the PDF.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Font substitutes are installed first so that text widths in the PDF follow the fonts the
        // layout expects.
        installFontSubstitutes();
        TestProgram p;
        ResultRows rows;
        // The totals include four- and six-character values, and the last prize is empty so that
        // only three prizes are checked.
        const QStringList totals = {" 11.2", " 999.9", " 8.4", " 105.25"};
        const QStringList prizes = {"$1,000.00", "$99,999.99", "$250.00", ""};
        for (int i = 0; i < totals.size(); ++i) {
            ResultRow row;
            row.team = QStringLiteral(" %1").arg(i + 1);
            row.ropingTeam = QStringLiteral("JOHN SMITH & BOB JONES");
            row.time = QStringLiteral("7.2");
            row.penalty = QStringLiteral("5");
            row.handicap = QStringLiteral("-1");
            row.total = totals[i];
            row.prize = prizes[i];
            rows.append(row);
        }
        // resultsprint::print writes straight to a document opened on the print service, without
        // going through a window.
        QtPrintService service(p.dir(), p.prompter());
        resultsprint::print(*service.open(QStringLiteral("Results")), QStringLiteral("Spring"),
                            QStringLiteral("#  8  Roping"), rows);
        const QStringList pdfs = QDir(p.dir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        const QList<Word> words = wordsOf(p.path(pdfs.first()));
        QVERIFY(!words.isEmpty());
        // The page's left edge to the printable area's, from the heading printed at x 945.
        double margin = -1;
        // The heading "Team" is printed at x 945 twips, so its measured position minus 945 is the
        // margin; a word found at 1665 twips gives a margin of 720.
        for (const Word& w : words) {
            if (w.text == QLatin1String("Team"))
                margin = w.left - 945;
        }
        QVERIFY(margin >= 0);
        // Only the first word with the given text is checked; the test fails if no such word is on
        // the page.
        auto inside = [&](const QString& text, double leftRule, double rightRule) {
            for (const Word& w : words) {
                if (w.text == text)
                    return w.left > leftRule + margin && w.right < rightRule + margin;
            }
            return false;
        };
        for (int i = 0; i < totals.size(); ++i) {
            // Totals must fall between the rules at 9360 and 10080 twips, and prizes between 10080
            // and 720 + 10602 = 11322.
            QVERIFY2(inside(totals[i].trimmed(), 9360, 10080), qPrintable(totals[i]));
            if (!prizes[i].isEmpty())
                QVERIFY2(inside(prizes[i], 10080, 720 + 10602), qPrintable(prizes[i]));
        }
    }

    // The largest shares the program holds still print inside their columns, the smaller for it.
    void printedPayoutSheetAmountsStayInsideTheirColumns()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        installFontSubstitutes();
        TestProgram p;
        ResultRows rows;
        for (int i = 0; i < 3; ++i) {
            ResultRow row;
            row.team = QString::number(i + 1);
            row.ropingTeam = QStringLiteral("JOHN SMITH & BOB JONES");
            // The totals 7, 8 and 9 rank the teams first, second and third.
            row.total = row.cumulative = QString::number(7 + i);
            rows.append(row);
        }
        const PayoutSheet sheet =
            payoutsheet::build(rows, {money::kMaxCents, 12345, 33333333333}, rows);
        QtPrintService service(p.dir(), p.prompter());
        payoutsheetprint::print(*service.open(QStringLiteral("Payout Sheet")),
                                QStringLiteral("Spring"), QStringLiteral("Open Roping"), sheet);
        const QStringList pdfs = QDir(p.dir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        const QList<Word> words = wordsOf(p.path(pdfs.first()));
        // The margin is found as in the results test, here from the "Place" heading printed at 720
        // twips.
        double margin = -1;
        for (const Word& w : words) {
            if (w.text == QLatin1String("Place"))
                margin = w.left - 720;
        }
        QVERIFY(margin >= 0);
        // Header's share, heeler's share, prize: the columns from the header's name on.
        const struct {
            // The maximum prize splits as $500,000,000.00 and $499,999,999.99, and $333,333,333.33
            // gives the header $166,666,666.67; the bounds are column rules in twips.
            const char* text;
            double left, right;
        } amounts[] = {{"$500,000,000.00", 4400, 5840},
                       {"$499,999,999.99", 8240, 9680},
                       {"$999,999,999.99", 9680, 720 + 10602},
                       {"$166,666,666.67", 4400, 5840},
                       {"$333,333,333.33", 9680, 720 + 10602}};
        // An amount may appear more than once, and any occurrence inside the column passes.
        for (const auto& amount : amounts) {
            bool inside = false;
            for (const Word& w : words) {
                if (w.text == QLatin1String(amount.text))
                    inside = inside ||
                             (w.left > amount.left + margin && w.right < amount.right + margin);
            }
            QVERIFY2(inside, amount.text);
        }
    }

    // From the Central Office: post every time, define the jackpot, determine the winner and
    // print the results to PDF.
    void wholeEvent()
    {
        TestProgram p;
        p.startUp();
        useEvent(p);
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R$TR001.DAT")),
                                     {QStringLiteral("TR#= 8; 1; 5; 3")}));
        TeamList teams;
        const char* headers[] = {"JOHN SMITH", "AL BEAN", "ED FOX", "IKE JAMES", "MO NASH"};
        const char* heelers[] = {"BOB JONES", "CY DALE", "GUS HALE", "KIT LANE", "OTTO PRICE"};
        // Headers alternate handicaps 3 and 4; every heeler has 4.
        for (int i = 0; i < 5; ++i)
            teams.append({QStringLiteral(" %1").arg(i + 1),
                          entrytext::make(3 + i % 2, QString::fromLatin1(headers[i])),
                          entrytext::make(4, QString::fromLatin1(heelers[i]))});
        QVERIFY(teamfile::write(p.path(QStringLiteral("R#tr001.DAT")), teams));
        // A real print service, so Command3D2 writes a PDF.
        p.ctx.printing = std::make_unique<QtPrintService>(p.dir(), p.prompter());

        CentralOffice office(p.ctx);
        office.show();
        // Command3D3 in the Central Office opens the posting screen as a top-level widget, which
        // is then found by its object name.
        child<QPushButton>(&office, QStringLiteral("Command3D3"))->click();
        TRResult* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("TRResult"))
                window = static_cast<TRResult*>(w);
        }
        QVERIFY(window);
        // Team 3 gets no time and so ranks last; teams 2 and 5 both get 8.4.
        const QStringList times = {"9.1", "8.4", "", "7.9", "8.4"};
        for (int row = 0; row < times.size(); ++row) {
            if (!times[row].isEmpty())
                post(*window, row, 2, times[row]);
        }

        // The jackpot dialog is parented to the posting screen and filled by the shared example
        // helper.
        JackpotWindow jackpot(p.ctx, QStringLiteral("001"), window);
        jackpot.show();
        postingscreen::typeExampleJackpot(&jackpot);
        // Return in the third place's box saves the jackpot file.
        QTest::keyClick(child<QLineEdit>(&jackpot, QStringLiteral("Amount_3")), Qt::Key_Return);
        QVERIFY(textfile::exists(p.path(QStringLiteral("R#tr001J.DAT"))));

        auto* grid = child<QTableWidget>(window, QStringLiteral("Grid1"));
        // Determining the winner sorts the grid by total: 7.9, then the tied 8.4s, then 9.1, then
        // the team without a time.
        child<QPushButton>(window, QStringLiteral("SSCommand1"))->click();
        QStringList order, prizes;
        for (int row = 0; row < grid->rowCount(); ++row) {
            order.append(cellText(grid, row, 0).trimmed());
            prizes.append(cellText(grid, row, 6));
        }
        // Teams 2 and 5 tie for second and third: (300 + 200) / 2 each.
        QCOMPARE(order, (QStringList{"4", "2", "5", "1", "3"}));
        QCOMPARE(prizes, (QStringList{"$500.00", "$250.00", "$250.00", "", ""}));

        // Command3D2 prints the results, and a file over 1000 bytes is taken as a page with
        // content.
        child<QPushButton>(window, QStringLiteral("Command3D2"))->click();
        const QStringList pdfs = QDir(p.dir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(QFileInfo(p.path(pdfs.first())).size() > 1000);
        // The window was opened as a top-level widget by the office, so it is closed here.
        window->close();
    }
};

// QTEST_MAIN supplies main, with a QApplication that the widget tests need.
QTEST_MAIN(TestResultWindows)
#include "test_resultwindows.moc"
