// What an import reads beyond plain text: kindergarten, provisional ratings, the contact method
// of a member without address, and what the import says when it is done.
#include "importregister.h"
#include "members/playerimport.h"
#include "shell/maindatabase.h"

#include <QTest>

using playerimport::Plan;

class TestImportFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rosters write kindergarten as "K" and a provisional rating with a "P": both are read, and
    // the grade and the mark are kept as the register shows them.
    void readsKindergartenAndProvisionalRatings_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("stored");
        QTest::newRow("K, provisional") << "K"
                                        << "1450P"
                                        << "K|1450|P";
        QTest::newRow("k, provisional with games") << "k"
                                                   << "1450 p12"
                                                   << "K|1450|P12";
        QTest::newRow("grade and rating") << "3"
                                          << "1500"
                                          << "3|1500|";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "-|-|";
    }
    void readsKindergartenAndProvisionalRatings()
    {
        QFETCH(QString, grade);
        QFETCH(QString, rating);
        QFETCH(QString, stored);
        ImportRegister r;
        Database db = r.db();
        const Plan p = playerimport::plan(db, "Last,First,Grade,Rating\nLee,Ann," + grade + "," +
                                                  rating + "\n");
        QCOMPARE(playerimport::summary(p), QStringList({"Add: Ann Lee"}));
        QVERIFY(playerimport::apply(db, p));
        QCOMPARE(r.joinedRows(QStringLiteral("SELECT coalesce(Grade, '-'), coalesce(Rating, '-'), "
                                             "\"Rating Mark\" FROM Players")),
                 QStringList({stored}));
        // The member windows show the grade as stored and take it back.
        const auto fields = playerregister::tournamentFields(db, 1);
        QCOMPARE(fields->grade, stored.section(u'|', 0, 0).replace(u'-', QString()));
        QCOMPARE(playerregister::checkTournamentFields(*fields), QString());
        // The field the mark added leaves the register one the program starts over.
        QCOMPARE(maindatabase::ensure(r.path()), QString());
    }

    // A later roster with a plain rating ends the mark; one without a rating keeps it. A member
    // found again whose Players row the register made keeps the mark too.
    void provisionalMarkFollowsTheRating_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("stored");
        QTest::newRow("established") << "1510"
                                     << "1510|";
        QTest::newRow("still provisional") << "1480P"
                                           << "1480|P";
        QTest::newRow("no rating") << ""
                                   << "1450|P";
    }
    void provisionalMarkFollowsTheRating()
    {
        QFETCH(QString, rating);
        QFETCH(QString, stored);
        ImportRegister r;
        Database db = r.db();
        QVERIFY(playerimport::apply(
            db, playerimport::plan(db, QStringLiteral("Last,First,Rating\nLee,Ann,1450P\n"))));
        const Plan again = playerimport::plan(db, "Last,First,Rating\nLee,Ann," + rating + "\n");
        QCOMPARE(again.updates.size(), 1);
        QVERIFY(playerimport::apply(db, again));
        QCOMPARE(r.joinedRows(QStringLiteral("SELECT Rating, \"Rating Mark\" FROM Players")),
                 QStringList({stored}));
    }

    // A member the roster gives no address is not kept by mail, which the member windows would
    // refuse; one whose address the roster clears stops being kept by mail.
    void contactMethodFollowsTheAddress()
    {
        ImportRegister r;
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz")); // kept by mail, no address
        Database db = r.db();
        db.exec(QStringLiteral("UPDATE Ropers SET \"Address 1\" = '9 Oak St'"));
        r.add(QStringLiteral("Cy"), QStringLiteral("Dee"));
        db.exec(QStringLiteral("UPDATE Ropers SET \"Contact Method\" = 'P', \"Home Phone\" = "
                               "'555-1234' WHERE \"Last Name\" = 'Dee'"));
        QVERIFY(playerimport::apply(
            db, playerimport::plan(db, QStringLiteral("Last,First,Address\nLee,Ann,1 Main St\n"
                                                      "Ray,Al,\nCruz,Bo,\nDee,Cy,\n"))));
        QCOMPARE(r.joinedRows(QStringLiteral("SELECT \"Last Name\", \"Contact Method\" FROM "
                                             "Ropers ORDER BY \"Last Name\"")),
                 QStringList({"Cruz|", "Dee|P", "Lee|M", "Ray|"}));
    }

    void doneMessage_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("one added") << "Lee,Ann"
                                   << "1 Player Added";
        QTest::newRow("added and updated") << "Lee,Ann\nRay,Al\nCruz,Bo"
                                           << "2 Players Added\n1 Player Updated";
        QTest::newRow("only updated") << "Cruz,Bo"
                                      << "0 Players Added\n1 Player Updated";
    }
    void doneMessage()
    {
        QFETCH(QString, rows);
        QFETCH(QString, message);
        ImportRegister r;
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"));
        Database db = r.db();
        QCOMPARE(playerimport::doneMessage(playerimport::plan(db, "Last,First\n" + rows + "\n")),
                 message);
    }
};

QTEST_GUILESS_MAIN(TestImportFields)
#include "test_importfields.moc"
