#include "app/centraloffice.h"
#include "members/memberbrowser.h"
#include "members/memberstore.h"
#include "members/meminfo.h"
#include "support/tournamentoffice.h"
#include "support/windowtest.h"
#include "tournaments/prereg.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

QStringList nonRegistered(QWidget* w)
{
    return texts(w, 1);
}

// A tournament-mode installation with one member and a roster file beside it.
struct Office : TournamentOffice {
    QString roster;

    Office()
        : TournamentOffice(
              {tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))})
    {
        addPlayers({"Last Name", "First Name", "USCFID"}, {{"Cole", "Dan", "31"}});
        roster = p.state().mainDatabasePath + QStringLiteral(".roster.csv");
        QFile f(roster);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the roster");
        f.write("Last Name,First Name,USCF ID,Grade\r\nAbel,Amy,12,5\r\n,Nobody,,\r\n");
        f.close();
        showOffice();
    }
    PreReg* openPreReg()
    {
        return qobject_cast<PreReg*>(openForFirstTournament("mnuPreReg", "PreReg"));
    }
};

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
        preReg->importer().chooseFile = [&](QWidget*) { return o.roster; };
        preReg->importer().confirm = [&](QWidget*, const QStringList& lines) {
            shown = lines;
            return confirmed;
        };
        QAction* item = importItem(preReg);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(shown,
                 QStringList({"Add: Amy Abel", "Refused (row 3): Nobody - Last Name Required"}));
        QCOMPARE(nonRegistered(preReg), listed);
    }

    void importFromMemInfo()
    {
        Office o;
        MemberRecord zed;
        zed.lastName = QStringLiteral("Zed");
        MemberStore(o.p.state().mainDatabasePath).add(zed);
        MemInfo info(o.p.ctx, nullptr);
        info.show();
        QCOMPARE(info.browser()->current()->lastName, QStringLiteral("Zed"));
        QAction* item = info.findChild<QAction*>(QStringLiteral("mnuImportPlayers"));
        QVERIFY(item);
        QVERIFY(info.actions().contains(item));
        info.importer().chooseFile = [&](QWidget*) { return o.roster; };
        info.importer().confirm = [](QWidget*, const QStringList&) { return true; };
        item->trigger();
        // The first member in table order is shown again; the new one is there to step to.
        QCOMPARE(info.browser()->current()->lastName, QStringLiteral("Zed"));
        QCOMPARE(MemberStore(o.p.state().mainDatabasePath).count(), 2);
    }

    void unreadableFileIsTold()
    {
        Office o;
        PreReg* preReg = o.openPreReg();
        bool asked = false;
        preReg->importer().chooseFile = [&](QWidget*) { return o.roster + ".missing"; };
        preReg->importer().confirm = [&](QWidget*, const QStringList&) { return asked = true; };
        importItem(preReg)->trigger();
        QVERIFY(!asked);
        QCOMPARE(nonRegistered(preReg), QStringList({"Cole, Dan [31]"}));
    }
};

QTEST_MAIN(TestImportWindow)
#include "test_importwindow.moc"
