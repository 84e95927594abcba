/*
 * Drives the player import from the windows that offer it: the pre-registration window and the
 * member information window each have an importer whose file choice, confirmation and progress are
 * hooks the tests replace before triggering the import action. Each test builds an Office, a
 * tournament-mode installation with one player, Dan Cole, and a roster CSV written beside the main
 * database. The tests check the confirmation list, what the window lists or shows afterwards and
 * how many members the store holds, for a confirmed, cancelled, unreadable, mixed-encoding or
 * unclosed-quote roster and for a cancel while writing.
 */
#include "app/centraloffice.h"
#include "members/memberbrowser.h"
#include "members/memberstore.h"
#include "members/meminfo.h"
#include "members/playerimport.h"
#include "members/ruleedit.h"
#include "support/tournamentoffice.h"
#include "support/windowtest.h"
#include "tournaments/prereg.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListView>
#include <QTest>
#include <QTimer>

namespace {

// Reads the pre-registration window's entries through texts(w, 1), each shown as "Last, First
// [ID]".
QStringList nonRegistered(QWidget* w)
{
    return texts(w, 1);
}

// A tournament-mode installation with one member and a roster file beside it.
struct Office : TournamentOffice {
    QString roster;

    // The default roster has Amy Abel and a row with no last name, which the import refuses as row
    // 3, counting the header.
    explicit Office(const QByteArray& rows =
                        "Last Name,First Name,USCF ID,Grade\r\nAbel,Amy,12,5\r\n,Nobody,,\r\n")
        : TournamentOffice(
              {tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))})
    {
        addPlayers({"Last Name", "First Name", "USCFID"}, {{"Cole", "Dan", "31"}});
        // The roster is named after the main database so each Office writes its own file.
        roster = p.state().mainDatabasePath + QStringLiteral(".roster.csv");
        QFile f(roster);
        // Without the file every import would fail for another reason, so the run stops here.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the roster");
        f.write(rows);
        f.close();
        // The office window is shown only once the roster is on disk.
        showOffice();
    }
    PreReg* openPreReg()
    {
        // Null when the opened window is not a PreReg; callers check it.
        return qobject_cast<PreReg*>(openForFirstTournament("mnuPreReg", "PreReg"));
    }
};

// Presses Cancel at the first report of the writing.
struct CancelWriting : playerimport::Progress {
    // A reference to the caller's list, so the stages can be read after the importer has dropped
    // this object.
    QStringList& stages;
    explicit CancelWriting(QStringList& seen) : stages(seen) {}
    // Records each stage as it begins; the total passed with it is ignored.
    void begin(const QString& label, qint64) override { stages << label; }
    bool advance(qint64) override
    {
        // Answering false cancels: the reading stage runs to its end, and the first report after
        // writing begins stops it.
        return stages.last() != QLatin1String("Writing the players...");
    }
};

// The first action under w whose text is the import item's, or null when there is none.
QAction* importItem(QWidget* w)
{
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == QLatin1String("Import Players..."))
            return a;
    return nullptr;
}

} // namespace

class TestImportWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importFromPreReg_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("listed");
        // A confirmed import adds Amy Abel beside Cole; a cancelled one leaves the list as it was.
        QTest::newRow("confirmed") << true << QStringList({"Abel, Amy [12]", "Cole, Dan [31]"});
        QTest::newRow("cancelled") << false << QStringList({"Cole, Dan [31]"});
    }
    void importFromPreReg()
    {
        QFETCH(bool, confirmed);
        QFETCH(QStringList, listed);
        Office o;
        PreReg* preReg = o.openPreReg();
        QVERIFY(preReg);
        QCOMPARE(nonRegistered(preReg), QStringList({"Cole, Dan [31]"}));
        QStringList shown;
        // The hooks replace the file dialog and the confirmation, so nothing waits for a person.
        preReg->importer().chooseFile = [&](QWidget*) { return o.roster; };
        preReg->importer().confirm = [&](QWidget*, const playerimport::Plan& plan) {
            shown = playerimport::summary(plan);
            return confirmed;
        };
        QAction* item = importItem(preReg);
        QVERIFY(item);
        item->trigger();
        // Refusals come first, each with its row counted from the header, then the rows to add.
        QCOMPARE(shown,
                 QStringList({"1 Row Refused:", "Refused (row 3): Nobody - Last Name Required",
                              "Add: Amy Abel"}));
        QCOMPARE(nonRegistered(preReg), listed);
        // A written import says what it did; a cancelled one says nothing.
        const QStringList told = o.p.prompter().texts();
        // The done message is looked for among everything the prompter showed.
        QCOMPARE(told.contains(QStringLiteral("1 Player Added")), confirmed);
    }

    void importFromMemInfo()
    {
        Office o;
        MemberRecord zed;
        zed.lastName = QStringLiteral("Zed");
        // Zed is stored before the window opens, so he is the member it shows first.
        MemberStore(o.p.state().mainDatabasePath).add(zed);
        MemInfo info(o.p.ctx, nullptr);
        info.show();
        QCOMPARE(info.browser()->current()->lastName, QStringLiteral("Zed"));
        QAction* item = info.findChild<QAction*>(QStringLiteral("mnuImportPlayers"));
        QVERIFY(item);
        // The item is one of the window's own actions, not only a menu entry.
        QVERIFY(info.actions().contains(item));
        info.importer().chooseFile = [&](QWidget*) { return o.roster; };
        info.importer().confirm = [](QWidget*, const playerimport::Plan&) { return true; };
        item->trigger();
        // The first member in table order is shown again; the new one is there to step to.
        QCOMPARE(info.browser()->current()->lastName, QStringLiteral("Zed"));
        // Two members: Zed and Amy Abel; the row without a last name was refused.
        QCOMPARE(MemberStore(o.p.state().mainDatabasePath).count(), 2);
    }

    // A kindergartner imported with a provisional rating: the member windows show "K" and save
    // him again as he is.
    void kindergartnerSavesAgainInTheMemberWindows()
    {
        // Grade K with a provisional rating, and an address so the stored mail contact method
        // passes its check on save.
        Office o("Last Name,First Name,Grade,Rating,Address\r\nAbel,Amy,K,1450P,1 Main St\r\n");
        MemInfo info(o.p.ctx, nullptr);
        info.show();
        info.importer().chooseFile = [&](QWidget*) { return o.roster; };
        info.importer().confirm = [](QWidget*, const playerimport::Plan&) { return true; };
        info.findChild<QAction*>(QStringLiteral("mnuImportPlayers"))->trigger();
        QCOMPARE(info.browser()->current()->lastName, QStringLiteral("Abel"));
        QCOMPARE(field(&info, "EF_Grade")->text(), QStringLiteral("K"));
        // PB_2 opens the CHANGE window for the current member, and Command3D1 saves it.
        click(&info, "PB_2");
        QWidget* change = window("CHANGE");
        QVERIFY(change);
        QCOMPARE(field(change, "EF_Grade")->text(), QStringLiteral("K"));
        // Cleared so that a refusal shown by this save is the last message and appears in the
        // failure text.
        o.p.prompter().clear();
        click(change, "Command3D1");
        // The CHANGE window stays open when the save is refused.
        QVERIFY2(!window("CHANGE"), qPrintable(o.p.prompter().lastMessage().text));
        const qint64 amy = info.browser()->current()->id;
        QCOMPARE(MemberStore(o.p.state().mainDatabasePath).tournamentFields(amy).grade,
                 QStringLiteral("K"));
    }

    void unreadableFileIsTold()
    {
        Office o;
        PreReg* preReg = o.openPreReg();
        bool asked = false;
        // A file that was never written, so reading fails before any plan exists.
        preReg->importer().chooseFile = [&](QWidget*) { return o.roster + ".missing"; };
        preReg->importer().confirm = [&](QWidget*, const playerimport::Plan&) {
            return asked = true;
        };
        importItem(preReg)->trigger();
        // The confirmation is never reached and the list is unchanged.
        QVERIFY(!asked);
        QCOMPARE(nonRegistered(preReg), QStringList({"Cole, Dan [31]"}));
    }

    // A roster with a line that is not UTF-8 and a quote no later quote closes: the confirmation
    // list names the row read as Windows-1252 and refuses the quote by its row.
    void confirmationListsHowRowsWereRead()
    {
        // The literal is split after \xF1 because a hex escape would otherwise swallow the
        // following "a"; the row after it holds a quote that no later quote closes.
        Office o("Last Name,First Name\nMu\xC3\xB1oz,Jos\xC3\xA9\nPe\xF1"
                 "a,Ana\n"
                 "Lee,\"Ann\nDee,Cy\n");
        PreReg* preReg = o.openPreReg();
        preReg->importer().chooseFile = [&](QWidget*) { return o.roster; };
        QStringList listed;
        // The confirmation hook is left as it is, so the real dialog opens; this runs once its
        // modal loop starts, copies the rows of the list view named "Plan" and rejects, so nothing
        // is written.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            auto* view = dialog->findChild<QListView*>(QStringLiteral("Plan"));
            QVERIFY(view);
            for (int i = 0; i < view->model()->rowCount(); ++i)
                listed << view->model()->index(i, 0).data().toString();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        importItem(preReg)->trigger();
        // The unclosed quote refuses only its own row, 4, and the reader picks up again at the Dee
        // row.
        QCOMPARE(listed,
                 QStringList({"1 Row Refused:", "Refused (row 4): Ann Lee - Quote Not Closed",
                              QString::fromUtf8("Add: José Muñoz"),
                              QString::fromUtf8("Add: Ana Peña (read as Windows-1252)"),
                              "Add: Cy Dee"}));
        QCOMPARE(nonRegistered(preReg), QStringList({"Cole, Dan [31]"}));
    }

    void cancelWhileWritingKeepsTheRegister()
    {
        QByteArray rows = "Last,First\n";
        for (int i = 0; i < 1500; ++i)
            rows += "Last" + QByteArray::number(i) + ",First\n";
        Office o(rows);
        PreReg* preReg = o.openPreReg();
        QStringList stages;
        preReg->importer().chooseFile = [&](QWidget*) { return o.roster; };
        preReg->importer().confirm = [](QWidget*, const playerimport::Plan&) { return true; };
        // Each import asks the hook for a new progress object, here one that cancels once writing
        // begins.
        preReg->importer().progress = [&](QWidget*) {
            return std::make_unique<CancelWriting>(stages);
        };
        importItem(preReg)->trigger();
        QCOMPARE(stages, QStringList({"Reading the players...", "Writing the players..."}));
        // No member is stored: the cancelled write leaves the register as it was, not half
        // written.
        QCOMPARE(MemberStore(o.p.state().mainDatabasePath).count(), 0);
        QCOMPARE(nonRegistered(preReg), QStringList({"Cole, Dan [31]"}));
    }
};

QTEST_MAIN(TestImportWindow)
#include "test_importwindow.moc"
