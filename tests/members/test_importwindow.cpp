#include "app/centraloffice.h"
#include "members/memberbrowser.h"
#include "members/memberstore.h"
#include "members/meminfo.h"
#include "shell/maindatabase.h"
#include "support/testdir.h"
#include "tournaments/prereg.h"
#include "tournaments/schedule.h"
#include "tournaments/tournamentstore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

QStringList nonRegistered(QWidget* w)
{
    auto* l = w->findChild<QListWidget*>(QStringLiteral("List1"));
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// A tournament-mode installation with one member and a roster file beside it.
struct Office {
    TestProgram p;
    std::unique_ptr<CentralOffice> office;
    QString roster;

    Office()
    {
        p.startUp();
        p.state().eventKinds = QStringLiteral("NNNNNNNN");
        TournamentRecord r;
        r.name = QStringLiteral("Spring Open");
        r.date = QStringLiteral("06/20/2026");
        TournamentStore(p.state().mainDatabasePath).add(r, p.clock().now());
        Database db = maindatabase::open(p.state().mainDatabasePath);
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID) "
                               "VALUES ('Cole', 'Dan', '31')"));
        roster = p.state().mainDatabasePath + QStringLiteral(".roster.csv");
        QFile f(roster);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the roster");
        f.write("Last Name,First Name,USCF ID,Grade\r\nAbel,Amy,12,5\r\n,Nobody,,\r\n");
        f.close();
        office = std::make_unique<CentralOffice>(p.ctx);
        office->show();
    }
    ~Office()
    {
        for (int round = 0; round < 2; ++round) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != office.get())
                    w->close();
            }
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    PreReg* openPreReg()
    {
        office->findChild<QPushButton*>(QStringLiteral("Command3D2"))->click();
        auto* schedule = qobject_cast<Schedule*>(window("Schedule"));
        schedule->selectRow(1);
        schedule->findChild<QAction*>(QStringLiteral("mnuPreReg"))->trigger();
        return qobject_cast<PreReg*>(window("PreReg"));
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
