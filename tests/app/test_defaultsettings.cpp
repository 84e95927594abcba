/*
 * Drives the Define System Defaults window (DfltOpts) against a TestProgram in a scratch folder.
 * The tests cover opening it from the office's Defaults action, saving the club fields and reading
 * them back through a fresh settings store, the Yes/No exit prompt, key filtering per field, and
 * text length limits. Each test builds its own TestProgram and calls startUp before creating any
 * window, because the window reads its values from p.ctx. Answers queued on the Prompter are the
 * replies to prompts the window raises later.
 */
#include "app/centraloffice.h"
#include "app/defaultsettings.h"
#include "members/ruleedit.h"
#include "support/testdir.h"
#include "support/windowtest.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Each private slot is one Qt Test case, and no slot shares state with another, because each one
// starts its own TestProgram.
class TestDfltOpts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Opening the defaults window hides the office, and Command3D2 brings it back. QTRY_VERIFY
    // keeps processing events until the office is visible or the timeout passes, so the check
    // still works if the office reappears after click() returns.
    void opensFromTheOptionsMenuAndHidesTheOffice()
    {
        TestProgram p;
        p.startUp();
        CentralOffice office(p.ctx);
        office.show();
        // This fires the office action found by its object name.
        office.findChild<QAction*>(QStringLiteral("Defaults"))->trigger();
        QWidget* defaults = window("DfltOpts");
        QVERIFY(defaults);
        QCOMPARE(defaults->windowTitle(), QStringLiteral("Define System Defaults"));
        QVERIFY(!office.isVisible());
        defaults->findChild<QPushButton*>(QStringLiteral("Command3D2"))->click();
        QTRY_VERIFY(office.isVisible());
    }

    // The test saves through Command3D1 with a No answer and checks the store directly. It then
    // replaces the store with a new one over the same file and clears the club state before a
    // second startUp, so the second window can only get its values from the file.
    void savedDefaultsShowAfterARestart()
    {
        TestProgram p;
        p.startUp();
        {
            DfltOpts window(p.ctx, nullptr);
            window.show();
            type(&window, "EF_ClubName", QStringLiteral("Powder River Ropers"));
            type(&window, "EF_Location", QStringLiteral("Miles City Arena"));
            type(&window, "EF_Address1", QStringLiteral("1 O'Neil Rd"));
            type(&window, "EF_City", QStringLiteral("Miles City"));
            type(&window, "EF_State", QStringLiteral("MT"));
            type(&window, "EF_ZipCode", QStringLiteral("59301"));
            type(&window, "EF_AreaCode", QStringLiteral("406"));
            type(&window, "EF_Phone", QStringLiteral("555-1234"));
            type(&window, "EF_Extension", QStringLiteral("12"));
            type(&window, "EF_Director", QStringLiteral("Jo Brady"));
            window.findChild<QPlainTextEdit*>(QStringLiteral("EF_Directions"))
                ->setPlainText(QStringLiteral("North on 59\nLeft at the feed store"));
            // The answer is queued before the click because the confirm prompt is raised while the
            // click is being handled.
            p.prompter().queueAnswer(Prompter::Answer::No);
            window.findChild<QPushButton*>(QStringLiteral("Command3D1"))->click();
            QCOMPARE(p.prompter().lastMessage().text, QStringLiteral("Defaults Saved. Exit Now?"));
            QCOMPARE(p.prompter().lastMessage().title, QStringLiteral("Confirm Exit"));
            QCOMPARE(p.prompter().lastMessage().buttons, Prompter::Buttons::YesNo);
            QVERIFY(window.isVisible()); // No keeps it open with the saved values
            QCOMPARE(field(&window, "EF_ClubName")->text(), QStringLiteral("Powder River Ropers"));
        }
        // Store keys differ from the field names: EF_Location is saved as ClubLocation and
        // EF_Phone as "Club Phone Number".
        QCOMPARE(p.ctx.settings->read(QStringLiteral("ClubName")),
                 QStringLiteral("Powder River Ropers"));
        QCOMPARE(p.ctx.settings->read(QStringLiteral("ClubLocation")),
                 QStringLiteral("Miles City Arena"));
        QCOMPARE(p.ctx.settings->read(QStringLiteral("Club Phone Number")),
                 QStringLiteral("555-1234"));

        // A new run reads them from the store.
        p.ctx.settings = std::make_unique<SettingsStore>(p.path(SettingsStore::fileName()));
        // Without this reset, the second window could show values left in memory instead of values
        // reloaded from the store.
        p.state().club = {};
        p.startUp();
        DfltOpts again(p.ctx, nullptr);
        QCOMPARE(field(&again, "EF_ClubName")->text(), QStringLiteral("Powder River Ropers"));
        QCOMPARE(field(&again, "EF_Location")->text(), QStringLiteral("Miles City Arena"));
        QCOMPARE(field(&again, "EF_Address1")->text(), QStringLiteral("1 O'Neil Rd"));
        QCOMPARE(field(&again, "EF_Extension")->text(), QStringLiteral("12"));
        QCOMPARE(again.findChild<QPlainTextEdit*>(QStringLiteral("EF_Directions"))->toPlainText(),
                 QStringLiteral("North on 59\nLeft at the feed store"));
    }

    // The window's parent is a plain widget standing for the office, and the window deletes itself
    // on close. A Yes to the prompt raised by saveDefaults closes it, and the parent is shown
    // again.
    void yesClosesTheWindow()
    {
        TestProgram p;
        p.startUp();
        QWidget office;
        office.show();
        auto* window = new DfltOpts(p.ctx, &office);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(!office.isVisible());
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        window->saveDefaults();
        QTRY_VERIFY(office.isVisible());
    }

    // Zip code and extension keep digits only and just beep: "59a3x" becomes "593" with two beeps,
    // and "-1" keeps "1". In the phone field, a dash after only two digits is refused with the
    // format message. Typed text is appended, so "5-1234" after "55" gives "555-1234". By the end,
    // four beeps have been counted across the three fields.
    void keyRules()
    {
        TestProgram p;
        p.startUp();
        DfltOpts window(p.ctx, nullptr);
        window.show();
        type(&window, "EF_ZipCode", QStringLiteral("59a3x"));
        QCOMPARE(field(&window, "EF_ZipCode")->text(), QStringLiteral("593"));
        QCOMPARE(p.prompter().beeps(), 2);
        QVERIFY(p.prompter().messages().isEmpty()); // digit fields only beep
        type(&window, "EF_Extension", QStringLiteral("-1"));
        QCOMPARE(field(&window, "EF_Extension")->text(), QStringLiteral("1"));
        type(&window, "EF_Phone", QStringLiteral("55-"));
        QCOMPARE(field(&window, "EF_Phone")->text(), QStringLiteral("55"));
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Phone Number Must Be In The Format: ###-####"));
        type(&window, "EF_Phone", QStringLiteral("5-1234"));
        QCOMPARE(field(&window, "EF_Phone")->text(), QStringLiteral("555-1234"));
        QCOMPARE(p.prompter().beeps(), 4);
    }

    // Directions is cut to 100 characters, so 120 become 100. Comments holds all 200 characters
    // given to it. Single-line fields carry their limit as maxLength, for example 25 for
    // EF_ClubName.
    void longTextsAreCutAtTheirLength()
    {
        TestProgram p;
        p.startUp();
        DfltOpts window(p.ctx, nullptr);
        auto* directions = window.findChild<QPlainTextEdit*>(QStringLiteral("EF_Directions"));
        directions->setPlainText(QString(120, u'x'));
        QCOMPARE(directions->toPlainText().size(), 100);
        auto* comments = window.findChild<QPlainTextEdit*>(QStringLiteral("EF_Comments"));
        comments->setPlainText(QString(200, u'y'));
        QCOMPARE(comments->toPlainText().size(), 200);
        QVERIFY(field(&window, "EF_ClubName")->maxLength() == 25);
        QVERIFY(field(&window, "EF_Official2")->maxLength() == 30);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need. The moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(TestDfltOpts)
#include "test_defaultsettings.moc"
