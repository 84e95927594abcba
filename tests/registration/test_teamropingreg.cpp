/*
 * Drives the TeamRopingReg window as a user would. Program starts a TestProgram, sets the
 * buddy-team flag and creates one event, and Screen builds the window and reaches its widgets by
 * object name. Tests type with QTest key clicks, trigger menu actions and click spin and add
 * buttons, then check the grid, the fields, the event file's bytes and the Ropers table. Dialogs
 * go through the event's runModal hook and questions through the test prompter, so each test sets
 * the hook or queues answers first. Grid1 columns 0 to 3 hold name, rating, position and entries;
 * columns 5 to 9 hold the raw record, a Y/N buddy flag, a value both pair members share, the ID
 * type and the ID number.
 */
#include "events/eventdirectory.h"
#include "events/trevnt.h"
#include "members/meminfo.h"
#include "platform/database.h"
#include "platform/textfile.h"
#include "registration/teamropingreg.h"
#include "shell/maindatabase.h"
#include "shell/spinbutton.h"
#include "support/testdir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// A started program with one event, "Spring Jackpot", and Buddy Team as asked.
struct Program {
    // The flag is set before any window is built, so a Screen made afterwards starts in the chosen
    // mode.
    explicit Program(bool buddy = false)
    {
        p.startUp();
        p.state().trBuddyPair = buddy;
        QVERIFY(eventdirectory::read(p.dir(), p.state().event));
        QVERIFY(eventdirectory::createEvent(p.dir(), p.state().event,
                                            QStringLiteral("Spring Jackpot")));
    }
    // Returns the raw bytes of the event's file, R$TR001.DAT.
    QByteArray file() const { return bytesOf(p.path(QStringLiteral("R$TR001.DAT"))); }
    TestProgram p;
};

struct Screen {
    // Builds the window with no parent widget.
    explicit Screen(AppContext& ctx) : w(ctx, nullptr) {}
    // Returns null when no child of that type has the given name.
    template <typename T> T* get(const char* name) { return w.findChild<T*>(QLatin1String(name)); }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    // Clears the field, then types key by key, so the field's key filters see each character.
    void type(const char* name, const QString& text)
    {
        QLineEdit* e = edit(name);
        e->clear();
        QTest::keyClicks(e, text);
    }
    void trigger(const char* action) { get<QAction>(action)->trigger(); }
    // Returns empty text for a cell the grid holds no item for.
    QString cell(int row, int col)
    {
        QTableWidgetItem* item = get<QTableWidget>("Grid1")->item(row, col);
        return item ? item->text() : QString();
    }
    int rows() { return get<QTableWidget>("Grid1")->rowCount(); }
    // Command3D2 is the add button. While an entry is being changed, its label reads "Modify
    // Roper".
    void add() { get<QPushButton>("Command3D2")->click(); }
    // Types one roper's names and rating into the main fields and adds him.
    void addRoper(const QString& first, const QString& last, const QString& rating)
    {
        type("EF_FirstName", first);
        type("EF_LastName", last);
        type("Handicap", rating);
        add();
    }
    TeamRopingReg w;
};

} // namespace

class TestTeamRopingReg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no event yet, building the window opens TREvnt in create mode. The hook records the
    // window's name and mode, types an event name and clicks PB_2. The window then shows the new
    // event at #3, with one blank grid row and USTRC and HEADER preselected.
    void noEventOpensEventWindowInCreateMode()
    {
        TestProgram p;
        p.startUp();
        QStringList opened;
        // The hook stands in for showing the dialog and returns the result the dialog was left
        // with.
        p.state().event.runModal = ([&](QDialog& d) {
            auto& select = static_cast<TREvnt&>(d);
            opened << QStringLiteral("%1 %2").arg(d.objectName()).arg(select.createMode());
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("Text1")),
                             QStringLiteral("Spring Jackpot"));
            d.findChild<QPushButton*>(QStringLiteral("PB_2"))->click();
            return d.result();
        });
        Screen s(p.ctx);
        QCOMPARE(opened, QStringList{QStringLiteral("TREvnt 1")});
        QCOMPARE(s.get<QLabel>("Title")->text(), QStringLiteral("Spring Jackpot"));
        QCOMPARE(s.get<QLabel>("RopingNumber")->text(), QStringLiteral("#  3  Roping"));
        QCOMPARE(s.rows(), 1);
        QVERIFY(s.cell(0, 0).isEmpty());
        QCOMPARE(s.get<QComboBox>("Combo2")->currentText(), QStringLiteral("USTRC"));
        QCOMPARE(s.get<QComboBox>("Combo1")->currentText(), QStringLiteral("HEADER"));
        QCOMPARE(s.get<QLabel>("Buddy_Position")->text(), QStringLiteral("HEELER"));
    }

    // Closing the event window without choosing one leaves the add button disabled and the title
    // empty.
    void noEventChosenLeavesNothingToAddTo()
    {
        TestProgram p;
        p.startUp();
        p.state().event.runModal = ([](QDialog& d) {
            d.close();
            return d.result();
        });
        Screen s(p.ctx);
        QVERIFY(!s.get<QPushButton>("Command3D2")->isEnabled());
        QVERIFY(s.get<QLabel>("Title")->text().isEmpty());
    }

    // Walks the focus chain from Combo2 for at most 200 steps, keeping each expected name the
    // first time it appears. Widgets not listed are skipped, so only the order among the listed
    // fields is checked.
    void tabGoesThroughTheFormInReadingOrder()
    {
        Program program(true);
        Screen s(program.p.ctx);
        const QStringList expected = {"Combo2",
                                      "EF_IDNumber",
                                      "EF_FirstName",
                                      "EF_MiddleName",
                                      "EF_LastName",
                                      "Combo1",
                                      "Handicap",
                                      "EF_Chances",
                                      "Combo3",
                                      "Buddy_IDNumber",
                                      "Buddy_FirstName",
                                      "Buddy_MiddleName",
                                      "Buddy_LastName",
                                      "Buddy_Handicap",
                                      "Buddy_Chances",
                                      "Buddy_PairTimes",
                                      "Grid1",
                                      "Command3D2",
                                      "PB_4"};
        QStringList order;
        QWidget* w = s.get<QComboBox>("Combo2");
        for (int i = 0; i < 200 && order.size() < expected.size(); ++i, w = w->nextInFocusChain()) {
            // An editable list takes focus through its line edit.
            const QString name =
                qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parent())
                    ? w->parent()->objectName()
                    : w->objectName();
            if (expected.contains(name) && !order.contains(name))
                order << name;
        }
        QCOMPARE(order, expected);
    }

    void addSingleRoper()
    {
        Program prog(false);
        Screen s(prog.p.ctx);
        // With buddy team off, the partner fields are hidden.
        QVERIFY(!s.get<QLineEdit>("Buddy_FirstName")->isVisibleTo(&s.w));
        s.trigger("mnuRopingNumberItem5"); // #8 Roping
        QCOMPARE(s.get<QLabel>("RopingNumber")->text(), QStringLiteral("#  8  Roping"));
        // Choosing a roping number rewrites the header at once, before any roper is added.
        QCOMPARE(prog.file(), QByteArray("TR#= 8; 1; 1; 3\r\n"));
        s.type("EF_IDNumber", QStringLiteral("10442"));
        s.type("EF_FirstName", QStringLiteral("FIRST"));
        s.type("EF_LastName", QStringLiteral("LAST"));
        s.type("Handicap", QStringLiteral("4"));
        // Spin1 steps the entries field, so one click up from 1 gives 2.
        s.get<SpinButton>("Spin1")->upButton()->click();
        QCOMPARE(s.edit("EF_Chances")->text(), QStringLiteral("2"));
        s.add();
        // Rating 4 in #8 raises the minimum by ratings to 5. This is what disables the menu
        // numbers below 5, checked further on.
        QCOMPARE(prog.file(),
                 QByteArray("TR#= 8; 1; 5; 3\r\nFIRST;;LAST;4;HEADER;2; USTRC; 10442\r\n"));
        QCOMPARE(s.rows(), 1);
        QCOMPARE(s.cell(0, 0), QStringLiteral("FIRST  LAST"));
        QCOMPARE(s.cell(0, 1), QStringLiteral("4"));
        QCOMPARE(s.cell(0, 2), QStringLiteral("HEADER"));
        QCOMPARE(s.cell(0, 3), QStringLiteral("2"));
        QCOMPARE(s.cell(0, 5), QStringLiteral("FIRST;;LAST;4;HEADER;2; USTRC; 10442"));
        QCOMPARE(s.cell(0, 6), QStringLiteral("N"));
        QCOMPARE(s.cell(0, 8), QStringLiteral(" USTRC"));
        QCOMPARE(s.cell(0, 9), QStringLiteral(" 10442"));
        // Fields cleared for the next roper; ID type and position stay.
        QVERIFY(s.edit("EF_FirstName")->text().isEmpty());
        QVERIFY(s.edit("EF_IDNumber")->text().isEmpty());
        QCOMPARE(s.edit("EF_Chances")->text(), QStringLiteral("1"));
        // "#3" to "#4" are now below the lowest allowed number 5.
        QVERIFY(!s.get<QAction>("mnuRopingNumberItem1")->isEnabled());
        QVERIFY(s.get<QAction>("mnuRopingNumberItem2")->isEnabled());
        // The member record.
        Database db = maindatabase::open(prog.p.state().mainDatabasePath);
        // The roper is stored under the ID number typed, 10442.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT \"Last Name\" FROM Ropers WHERE \"ID Number\" = ?1"),
                      {QStringLiteral("10442")})
                .toString(),
            QStringLiteral("LAST"));
    }

    void addBuddyPairAndModifySecondMember()
    {
        Program prog(false);
        Screen s(prog.p.ctx);
        s.trigger("mnuRopingNumberItem5");
        // mnuBuddyTeam turns buddy mode on and saves it to the TRBuddyPair setting as "-1".
        s.trigger("mnuBuddyTeam");
        QVERIFY(s.w.buddyTeam());
        QCOMPARE(prog.p.ctx.settings->read(QStringLiteral("TRBuddyPair")), QStringLiteral("-1"));
        QVERIFY(s.get<QLineEdit>("Buddy_FirstName")->isVisibleTo(&s.w));
        s.type("EF_IDNumber", QStringLiteral("10442"));
        s.type("EF_FirstName", QStringLiteral("FIRST"));
        s.type("EF_LastName", QStringLiteral("LAST"));
        s.type("Handicap", QStringLiteral("4"));
        s.type("EF_Chances", QStringLiteral("3"));
        s.get<QComboBox>("Combo3")->setCurrentText(QStringLiteral("ACTRA"));
        s.type("Buddy_FirstName", QStringLiteral("FIRST2"));
        s.type("Buddy_MiddleName", QStringLiteral("M"));
        s.type("Buddy_LastName", QStringLiteral("LAST2"));
        s.type("Buddy_Handicap", QStringLiteral("3"));
        // Two clicks on Spin3 raise the partner's entries from 1 to 3.
        s.get<SpinButton>("Spin3")->upButton()->click();
        s.get<SpinButton>("Spin3")->upButton()->click();
        // Pair times start at 1 and stop at 3, the roper's entries, however many times the button
        // is clicked.
        for (int i = 0; i < 3; ++i)
            s.get<SpinButton>("Spin2")->upButton()->click(); // never above the roper's entries
        QCOMPARE(s.edit("Buddy_PairTimes")->text(), QStringLiteral("3"));
        // Lowering the partner's entries to 2 pulls the pair times down with them.
        s.get<SpinButton>("Spin3")->downButton()->click(); // partner's entries 2: pair times follow
        QCOMPARE(s.edit("Buddy_PairTimes")->text(), QStringLiteral("2"));
        // Enter in a number field adds the entry.
        QTest::keyClick(s.edit("Buddy_PairTimes"), Qt::Key_Return);
        QCOMPARE(prog.file(), QByteArray("TR#= 8; 2; 5; 7\r\n"
                                         "FIRST;;LAST;4;HEADER;3; USTRC; 10442; 1= 2\r\n"
                                         "FIRST2;M;LAST2;3;HEELER;2; ACTRA; ; 1= 2\r\n"));
        // Both rows are flagged Y and share one value in column 7. Pair times go back to 1 for the
        // next entry.
        QCOMPARE(s.rows(), 2);
        QCOMPARE(s.cell(0, 6), QStringLiteral("Y"));
        QCOMPARE(s.cell(1, 6), QStringLiteral("Y"));
        QCOMPARE(s.cell(0, 7), s.cell(1, 7));
        QCOMPARE(s.edit("Buddy_PairTimes")->text(), QStringLiteral("1"));

        // Modify the second member: the partner column holds the first.
        s.w.modifyEntry(1);
        // In changing mode, both buttons are relabelled and the grid is disabled, so no other row
        // can be picked during the change. Row 1's member fills the main fields, and the pair's
        // first member fills the partner fields.
        QVERIFY(s.w.changing());
        QCOMPARE(s.get<QPushButton>("Command3D2")->text(), QStringLiteral("Modify Roper"));
        QCOMPARE(s.get<QPushButton>("PB_4")->text(), QStringLiteral("Cancel"));
        QVERIFY(!s.get<QTableWidget>("Grid1")->isEnabled());
        QCOMPARE(s.edit("EF_FirstName")->text(), QStringLiteral("FIRST2"));
        QCOMPARE(s.get<QComboBox>("Combo1")->currentText(), QStringLiteral("HEELER"));
        QCOMPARE(s.get<QLabel>("Buddy_Position")->text(), QStringLiteral("HEADER"));
        QCOMPARE(s.edit("Buddy_FirstName")->text(), QStringLiteral("FIRST"));
        QCOMPARE(s.edit("Buddy_IDNumber")->text(), QStringLiteral("10442"));
        QCOMPARE(s.edit("Buddy_PairTimes")->text(), QStringLiteral("2"));
        // Raising FIRST2's rating to 3.5 in place lifts the minimum by pairs to 7.5. As a result
        // #7 is no longer offered, while #8 is.
        s.type("Handicap", QStringLiteral("3.5"));
        s.add();
        QVERIFY(!s.w.changing());
        QCOMPARE(prog.file(), QByteArray("TR#= 8; 2; 5; 7.5\r\n"
                                         "FIRST;;LAST;4;HEADER;3; USTRC; 10442; 1= 2\r\n"
                                         "FIRST2;M;LAST2;3.5;HEELER;2; ACTRA; ; 1= 2\r\n"));
        QVERIFY(!s.get<QAction>("mnuRopingNumberItem4")->isEnabled()); // #7
        QVERIFY(s.get<QAction>("mnuRopingNumberItem5")->isEnabled());  // #8
    }

    // The #3 limit refuses the rating of 2.5 with a warning, and the typed fields stay for
    // correcting. The file still holds the header exactly as the event was created, without the
    // spaces that later writes add.
    void refusedEntryKeepsFieldsAndReportsCheck()
    {
        Program prog(false);
        Screen s(prog.p.ctx);
        s.addRoper(QStringLiteral("A"), QStringLiteral("B"),
                   QStringLiteral("2.5")); // a #3 roping allows ratings up to 2
        const Prompter::Message m = prog.p.prompter().lastMessage();
        QCOMPARE(m.text, QStringLiteral("Rating Is Too High For a #  3 Team Roping"));
        QCOMPARE(m.title, QStringLiteral("Invalid HEADER Rating"));
        QCOMPARE(s.edit("EF_FirstName")->text(), QStringLiteral("A"));
        QCOMPARE(prog.file(), QByteArray("TR#=3;1;1;3\r\n"));
    }

    // The grid keeps one blank row once no entries are left. The header keeps the minimum by
    // ratings of 2, raised by the deleted rating of 1.
    void deleteOnlyEntryLeavesBlankRow()
    {
        Program prog(false);
        Screen s(prog.p.ctx);
        s.addRoper(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"));
        QCOMPARE(s.cell(0, 0), QStringLiteral("A  B"));
        s.w.deleteEntry(0);
        QCOMPARE(s.rows(), 1);
        QVERIFY(s.cell(0, 0).isEmpty());
        QCOMPARE(prog.file(), QByteArray("TR#= 3; 1; 2; 3\r\n"));
    }

    // The queued No declines copying the partner, so buddy mode goes off and the window does not
    // enter changing mode. Only the first member's data are filled in, and adding writes a new
    // single record with one entry.
    void copyDataWithoutPartner()
    {
        Program prog(true);
        Screen s(prog.p.ctx);
        s.trigger("mnuRopingNumberItem5");
        s.type("EF_FirstName", QStringLiteral("A"));
        s.type("EF_LastName", QStringLiteral("B"));
        s.type("Handicap", QStringLiteral("2"));
        s.type("Buddy_FirstName", QStringLiteral("C"));
        s.type("Buddy_LastName", QStringLiteral("D"));
        s.type("Buddy_Handicap", QStringLiteral("3"));
        s.add();
        prog.p.prompter().queueAnswer(Prompter::Answer::No);
        s.w.copyData(0);
        QCOMPARE(prog.p.prompter().lastMessage().text, QStringLiteral("Copy Data from C  D Too?"));
        QCOMPARE(prog.p.prompter().lastMessage().title,
                 QStringLiteral("Copy Roping Partner Info?"));
        QVERIFY(!s.w.buddyTeam());
        QVERIFY(!s.w.changing());
        QCOMPARE(s.edit("EF_FirstName")->text(), QStringLiteral("A"));
        s.type("EF_FirstName", QStringLiteral("A2"));
        s.add();
        QCOMPARE(textfile::readLines(prog.p.path(QStringLiteral("R$TR001.DAT")))->last(),
                 QStringLiteral("A2;;B;2;HEADER;1; USTRC; "));
    }

    // Handicap refuses the letter with a message and one beep, but takes the dot. Chances refuses
    // the dot, and names drop ";". Picking index 1 in Combo1 turns the partner's label to HEADER.
    void keyRules()
    {
        Program prog(true);
        Screen s(prog.p.ctx);
        QTest::keyClicks(s.edit("Handicap"), QStringLiteral("4x.5"));
        QCOMPARE(s.edit("Handicap")->text(), QStringLiteral("4.5"));
        QCOMPARE(prog.p.prompter().lastMessage().text, QStringLiteral("Handicap Must Be Numeric"));
        QCOMPARE(prog.p.prompter().beeps(), 1);
        s.edit("EF_Chances")->clear();
        QTest::keyClicks(s.edit("EF_Chances"), QStringLiteral("2."));
        QCOMPARE(s.edit("EF_Chances")->text(), QStringLiteral("2"));
        QCOMPARE(prog.p.prompter().lastMessage().text, QStringLiteral("Chances Must Be Numeric"));
        QTest::keyClicks(s.edit("EF_FirstName"), QStringLiteral("A;B"));
        QCOMPARE(s.edit("EF_FirstName")->text(), QStringLiteral("AB"));
        s.get<QComboBox>("Combo1")->setCurrentIndex(1);
        QCOMPARE(s.get<QLabel>("Buddy_Position")->text(), QStringLiteral("HEADER"));
    }

    // The ID types as typed key by key, pasted or chosen reach the file as they are.
    void idTypeEnteredIsStored_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("type");
        // Rows cover both ID-type combos, with known, partial and lower-case types typed, plus one
        // paste and one pick from the list.
        for (const char* combo : {"Combo2", "Combo3"}) {
            for (const char* type : {"USTRC", "ACTRA", "ACT", "PRCA", "ustrc"})
                QTest::addRow("%s typed %s", combo, type) << combo << "typed" << type;
            QTest::addRow("%s pasted", combo) << combo << "pasted"
                                              << "ACTRA";
            QTest::addRow("%s chosen", combo) << combo << "chosen"
                                              << "ACTRA";
        }
    }
    void idTypeEnteredIsStored()
    {
        QFETCH(QString, combo);
        QFETCH(QString, how);
        QFETCH(QString, type);
        Program prog(true);
        Screen s(prog.p.ctx);
        // The window is shown and exposed so the combo can take real focus for typed keys and the
        // paste shortcut.
        s.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        auto* box = s.w.findChild<QComboBox*>(combo);
        box->setFocus();
        // Selecting all makes the entered text replace the combo's current type.
        box->lineEdit()->selectAll();
        if (how == QLatin1String("typed")) {
            QTest::keyClicks(box, type);
        } else if (how == QLatin1String("pasted")) {
            QApplication::clipboard()->setText(type);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            box->setCurrentIndex(box->findText(type));
        }
        // The text must stay exactly as entered: "ACT" stays "ACT" and "ustrc" stays lower case.
        QCOMPARE(box->currentText(), type);
        s.type("EF_FirstName", QStringLiteral("A"));
        s.type("EF_LastName", QStringLiteral("B"));
        s.type("Handicap", QStringLiteral("1"));
        s.type("Buddy_FirstName", QStringLiteral("C"));
        s.type("Buddy_LastName", QStringLiteral("D"));
        s.type("Buddy_Handicap", QStringLiteral("1"));
        s.add();
        const int row = combo == QLatin1String("Combo2") ? 0 : 1;
        QCOMPARE(s.cell(row, 8), u' ' + type);
        QCOMPARE(textfile::readLines(prog.p.path(QStringLiteral("R$TR001.DAT")))
                     ->at(row + 1)
                     .section(u';', 6, 6),
                 u' ' + type);
    }

    // Pair times stay 1 or more whatever the entries box holds.
    void pairTimesSpinNeverBelowOne_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("times");
        QTest::addColumn<bool>("up");
        // In every row, whether entries are empty or 0 or pair times start empty, either click
        // must leave pair times at 1.
        QTest::newRow("up, entries empty") << ""
                                           << "1" << true;
        QTest::newRow("up, entries and times empty") << ""
                                                     << "" << true;
        QTest::newRow("up, entries 0") << "0"
                                       << "1" << true;
        QTest::newRow("down, times empty") << "2"
                                           << "" << false;
    }
    void pairTimesSpinNeverBelowOne()
    {
        QFETCH(QString, entries);
        QFETCH(QString, times);
        QFETCH(bool, up);
        Program prog(true);
        Screen s(prog.p.ctx);
        // Both values are set directly rather than typed, so empty and zero texts can be placed.
        s.edit("EF_Chances")->setText(entries);
        s.edit("Buddy_PairTimes")->setText(times);
        auto* spin = s.get<SpinButton>("Spin2");
        (up ? spin->upButton() : spin->downButton())->click();
        QCOMPARE(s.edit("Buddy_PairTimes")->text(), QStringLiteral("1"));
    }

    // ";" would split a record; it is refused like every other key a field does not take.
    void semicolonBeeps_data()
    {
        QTest::addColumn<QString>("field");
        // Checks every name and ID field, plus both editable ID-type combos.
        for (const char* name :
             {"EF_IDNumber", "EF_FirstName", "EF_MiddleName", "EF_LastName", "Buddy_IDNumber",
              "Buddy_FirstName", "Buddy_MiddleName", "Buddy_LastName", "Combo2", "Combo3"})
            QTest::newRow(name) << name;
    }
    void semicolonBeeps()
    {
        QFETCH(QString, field);
        Program prog(true);
        Screen s(prog.p.ctx);
        QLineEdit* edit = s.w.findChild<QLineEdit*>(field);
        // A combo has no QLineEdit child under its own name, so the combo's line edit is used.
        if (!edit)
            edit = s.w.findChild<QComboBox*>(field)->lineEdit();
        edit->clear();
        // Typing "A;B" keeps A and B and beeps once for the ";".
        QTest::keyClicks(edit, QStringLiteral("A;B"));
        QCOMPARE(edit->text(), QStringLiteral("AB"));
        QCOMPARE(prog.p.prompter().beeps(), 1);
        // A pasted ";" is refused whole, with the same beep.
        QApplication::clipboard()->setText(QStringLiteral("C;D"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("AB"));
        QCOMPARE(prog.p.prompter().beeps(), 2);
    }

    // Two members go straight into Ropers: one with ID 55, and one whose ID number is null.
    void idLookUp()
    {
        Program prog(false);
        {
            Database db = maindatabase::open(prog.p.state().mainDatabasePath);
            db.exec(
                QStringLiteral("INSERT INTO Ropers (\"ID Type\", \"ID Number\", \"First Name\", "
                               "\"Middle Name\", \"Last Name\") VALUES (?1, ?2, ?3, ?4, ?5)"),
                {QStringLiteral("USTRC"), QStringLiteral("55"), QStringLiteral("Seamus"),
                 QStringLiteral("P"), QStringLiteral("O'Brien")});
            db.exec(
                QStringLiteral("INSERT INTO Ropers (\"ID Type\", \"ID Number\", \"First Name\", "
                               "\"Last Name\") VALUES (?1, ?2, ?3, ?4)"),
                {QStringLiteral("USTRC"), QString(), QStringLiteral("No"), QStringLiteral("Id")});
        }
        Screen s(prog.p.ctx);
        // Enter in the ID field looks up the member of the selected type, USTRC here, and fills in
        // all three names.
        s.type("EF_IDNumber", QStringLiteral("55"));
        QTest::keyClick(s.edit("EF_IDNumber"), Qt::Key_Return);
        QCOMPARE(s.edit("EF_FirstName")->text(), QStringLiteral("Seamus"));
        QCOMPARE(s.edit("EF_MiddleName")->text(), QStringLiteral("P"));
        QCOMPARE(s.edit("EF_LastName")->text(), QStringLiteral("O'Brien"));
        // An empty ID number identifies nobody: the names are cleared.
        s.edit("EF_IDNumber")->clear();
        // The names are cleared even though a member with a null ID number is on file.
        QTest::keyClick(s.edit("EF_IDNumber"), Qt::Key_Return);
        QVERIFY(s.edit("EF_FirstName")->text().isEmpty());
        QVERIFY(s.edit("EF_LastName")->text().isEmpty());
    }

    // The member table may hold a ";" (its own window takes one); a name filled in from it must
    // not split the roper's record.
    void idLookUpDropsSemicolons()
    {
        Program prog(false);
        {
            Database db = maindatabase::open(prog.p.state().mainDatabasePath);
            // Each stored name holds a ";", and the middle name is only ";".
            db.exec(
                QStringLiteral("INSERT INTO Ropers (\"ID Type\", \"ID Number\", \"First Name\", "
                               "\"Middle Name\", \"Last Name\") VALUES (?1, ?2, ?3, ?4, ?5)"),
                {QStringLiteral("USTRC"), QStringLiteral("7"), QStringLiteral("Jo;Ann"),
                 QStringLiteral(";"), QStringLiteral("Smith;")});
        }
        Screen s(prog.p.ctx);
        s.type("EF_IDNumber", QStringLiteral("7"));
        QTest::keyClick(s.edit("EF_IDNumber"), Qt::Key_Return);
        QCOMPARE(s.edit("EF_FirstName")->text(), QStringLiteral("JoAnn"));
        QVERIFY(s.edit("EF_MiddleName")->text().isEmpty());
        QCOMPARE(s.edit("EF_LastName")->text(), QStringLiteral("Smith"));
        // Names filled in from the lookup lose their ";" silently, without the beep a typed one
        // gets.
        QCOMPARE(prog.p.prompter().beeps(), 0);
        s.type("Handicap", QStringLiteral("1"));
        s.add();
        QCOMPARE(textfile::readLines(prog.p.path(QStringLiteral("R$TR001.DAT")))->last(),
                 QStringLiteral("JoAnn;;Smith;1;HEADER;1; USTRC; 7"));
    }

    // The add is refused for the missing first name. Even so, PRCA joins both combos and
    // R$orgs.dat at once, sorted among ACTRA and USTRC.
    void newIdTypeOfferedAtOnce()
    {
        Program prog(false);
        Screen s(prog.p.ctx);
        s.get<QComboBox>("Combo2")->setCurrentText(QStringLiteral("PRCA"));
        s.add(); // refused: no first name
        QVERIFY(s.get<QComboBox>("Combo2")->findText(QStringLiteral("PRCA")) >= 0);
        QVERIFY(s.get<QComboBox>("Combo3")->findText(QStringLiteral("PRCA")) >= 0);
        QCOMPARE(*textfile::readLines(prog.p.path(QStringLiteral("R$orgs.dat"))),
                 QStringList({"ACTRA", "PRCA", "USTRC"}));
    }

    void fileMenuCreatesAndSelectsEvents()
    {
        Program prog(false);
        Screen s(prog.p.ctx);
        // The first event gets a roper and is switched to Open Roping before the new event is
        // made. Selecting it back then shows that both were kept.
        s.addRoper(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"));
        s.trigger("mnuRopingNumberItem9"); // Open Roping
        QCOMPARE(s.get<QLabel>("RopingNumber")->text(), QStringLiteral("Open  Roping"));
        // One hook serves both uses of the event window. In create mode it names and saves "Fall
        // Open"; otherwise it picks row 0 of the event list and continues.
        prog.p.state().event.runModal = ([](QDialog& d) {
            auto& w = static_cast<TREvnt&>(d);
            if (w.createMode()) {
                d.findChild<QLineEdit*>(QStringLiteral("Text1"))
                    ->setText(QStringLiteral("Fall Open"));
                d.findChild<QPushButton*>(QStringLiteral("PB_2"))->click();
            } else {
                w.chooseRow(0);
                w.continueSelect();
            }
            return d.result();
        });
        // The new event is R$TR002.DAT and becomes the saved TREventFile. It starts at #3 with an
        // empty grid and offers mnuRopingNumberItem0 again.
        s.trigger("mnuFileNew");
        QCOMPARE(s.get<QLabel>("Title")->text(), QStringLiteral("Fall Open"));
        QCOMPARE(s.get<QLabel>("RopingNumber")->text(), QStringLiteral("#  3  Roping"));
        QCOMPARE(s.rows(), 1);
        QVERIFY(s.cell(0, 0).isEmpty());
        QVERIFY(s.get<QAction>("mnuRopingNumberItem0")->isEnabled());
        QCOMPARE(prog.p.ctx.settings->read(QStringLiteral("TREventFile")),
                 QStringLiteral("R$TR002.DAT"));

        // Row 0 of the select list is Spring Jackpot, which comes back with its Open Roping number
        // and its roper.
        s.trigger("mnuFileSelect");
        QCOMPARE(s.get<QLabel>("Title")->text(), QStringLiteral("Spring Jackpot"));
        QCOMPARE(s.get<QLabel>("RopingNumber")->text(), QStringLiteral("Open  Roping"));
        QCOMPARE(s.cell(0, 0), QStringLiteral("A  B"));
    }

    // Help asks the help service for context 200000. Entering the grid shows its tip, and entering
    // the central widget clears the tip.
    void helpAndTips()
    {
        Program prog(false);
        Screen s(prog.p.ctx);
        s.trigger("mnuHelp");
        QCOMPARE(prog.p.help().requests, QList<int>{200000});
        s.w.show();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(s.get<QTableWidget>("Grid1"), &enter);
        QCOMPARE(s.get<QLabel>("xTipPanel")->text(),
                 QStringLiteral("Click on row to delete, modify, or copy data."));
        QCoreApplication::sendEvent(s.w.centralWidget(), &enter);
        QVERIFY(s.get<QLabel>("xTipPanel")->text().isEmpty());
    }

    // "Add, Modify, Delete Ropers" opens the member records as a work window of their own, with
    // the registration window as the opener that Hide Parent hides and shows again.
    void memberRecordsOpenFromTheFileMenu()
    {
        Program prog(false);
        prog.p.state().hideParent = true;
        Screen s(prog.p.ctx);
        s.w.show();
        s.trigger("mnuRegDBItem");
        // The member window is searched for among the top-level widgets.
        QPointer<MemInfo> info;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* records = qobject_cast<MemInfo*>(top))
                info = records;
        QVERIFY(info);
        QVERIFY(info->isVisible());
        QVERIFY(!info->isModal());
        QVERIFY(info->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!s.w.isVisible());
        info->close();
        // Closing the member window shows its opener again. The window is deleted only once
        // deferred deletes are processed, and only then does the QPointer clear.
        QVERIFY(s.w.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!info);
    }
};

// Runs under a full QApplication, which the widgets and the clipboard use.
QTEST_MAIN(TestTeamRopingReg)
#include "test_teamropingreg.moc"
