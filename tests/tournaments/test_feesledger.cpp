/*
 * Checks the fees ledger built from a tournament's player records and the members' register. Each
 * player gets a standing from the paid and checked-in flags, and the totals count players and fee
 * amounts per standing. The same ledger is also turned into export tables, a CSV file and a
 * printout. A Ledger fixture writes five players into fresh databases, and each test then reads
 * the ledger at a chosen fee. The ledger's amount text is also compared with the check-in
 * messages' form, which drops the zero before the point.
 */
#include "shell/maindatabase.h"
#include "support/testdir.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/checkinlists.h"
#include "tournaments/feesledger.h"

#include <QTest>

namespace {

// Five players of a tournament, with the members' balances in the register:
//   Abel   paid ahead, checked in                      balance empty
//   Baker  checked in on account                        balance 35 (10 before, 25 charged)
//   Cole   registered, not paid, not checked in         balance 10 (owes nothing: never played)
//   Diaz   paid ahead, not here yet                     balance 0
//   Ford   checked in on account, not in the register
struct Ledger {
    // Started in the constructor before any path or database is used; its state holds the main
    // database path that read() passes on.
    TestProgram p;
    QString tournament;

    Ledger()
    {
        p.startUp();
        tournament = p.path(QStringLiteral("T121426.MDB"));
        tournamentdatabase::create(tournament);
        Database main = maindatabase::open(p.state().mainDatabasePath);
        Database t = tournamentdatabase::open(tournament);
        // Each row gives the tournament flags as Y or N text and, for members only, the register's
        // Fees Due; an empty QVariant stores a null balance, which the ledger later reads as 0.0.
        const struct {
            const char* last;
            const char* paid;
            const char* in;
            QVariant due;
            bool member;
        } players[] = {
            {"Abel", "Y", "Y", QVariant(), true},  {"Baker", "N", "Y", 35.0, true},
            {"Cole", "N", "N", 10.0, true},        {"Diaz", "Y", "N", 0.0, true},
            {"Ford", "N", "Y", QVariant(), false},
        };
        for (const auto& pl : players) {
            // Ford gets no register row but still gets a tournament row, so the ledger has five
            // lines while one of them has no balance.
            if (pl.member)
                main.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", "
                                         "USCFID, \"Fees Due\") VALUES (?1, 'Kim', '7', ?2)"),
                          {QLatin1String(pl.last), pl.due});
            // Every player shares first name Kim and ID 7, so the last name alone tells the rows
            // apart.
            t.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                  "TPlayerFirstName, TPlayerUSCFID, TFeePaid, TCheckedIn) VALUES "
                                  "(?1, 'Kim', '7', ?2, ?3)"),
                   {QLatin1String(pl.last), QLatin1String(pl.paid), QLatin1String(pl.in)});
        }
    }
    // Reads a fresh ledger from the register and this tournament, charging the fee given here per
    // player.
    feesledger::Ledger read(double fee)
    {
        return feesledger::read(p.state().mainDatabasePath, tournament, fee);
    }
};

} // namespace

class TestFeesLedger : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<double>("fee");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("onAccount");
        QTest::addColumn<double>("notPaid");
        QTest::addColumn<double>("owed");
        // With fee 25, Paid counts Abel and Diaz, 2 × 25 = 50; On account counts Baker and Ford,
        // 50; Not paid is Cole alone at 0, as a player never checked in is charged nothing; owed
        // matches the on-account total.
        QTest::newRow("fee 25") << 25.0 << 50.0 << 50.0 << 0.0 << 50.0;
        QTest::newRow("fee 12.50") << 12.5 << 25.0 << 25.0 << 0.0 << 25.0;
        // A zero fee zeroes every amount while the player counts stay the same.
        QTest::newRow("no fee") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void totals()
    {
        QFETCH(double, fee);
        Ledger l;
        const feesledger::Ledger ledger = l.read(fee);
        // One line per tournament row, member or not.
        QCOMPARE(ledger.lines.size(), size_t(5));
        QTEST(ledger.paid.amount, "paid");
        QTEST(ledger.onAccount.amount, "onAccount");
        QTEST(ledger.notPaid.amount, "notPaid");
        QTEST(ledger.owed().amount, "owed");
        // The players counted do not depend on the fee.
        QCOMPARE(ledger.paid.players, 2);
        QCOMPARE(ledger.onAccount.players, 2);
        QCOMPARE(ledger.notPaid.players, 1);
        QCOMPARE(ledger.owed().players, 2); // checked in and not paid
    }

    void lines()
    {
        Ledger l;
        const feesledger::Ledger ledger = l.read(25);
        using S = feesledger::Standing;
        // Paid ahead gives Paid whether or not the player is here; checked in and unpaid gives On
        // account; neither gives Not paid.
        const QList<S> standings{S::Paid, S::OnAccount, S::NotPaid, S::Paid, S::OnAccount};
        // Balances are the register's Fees Due as stored, not adjusted by the fee; Abel's null
        // reads as 0.0, and Ford, outside the register, has none.
        const QList<std::optional<double>> balances{0.0, 35.0, 10.0, 0.0, std::nullopt};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(ledger.lines[size_t(i)].standing, standings[i]);
            QCOMPARE(ledger.lines[size_t(i)].balance, balances[i]);
        }
        // The first table lists players in ledger order from row 0, so row 1 is Baker; the second
        // holds the totals, with Not paid third and Owed in all last.
        const QList<ExportTable> tables = feesledger::tables(ledger);
        QCOMPARE(tables[0].rows[1],
                 (QStringList{"Baker, Kim", "7", "Yes", "$25.00", "On account", "$35.00"}));
        // Cole, not checked in, shows No and a $0.00 fee, yet keeps his register balance.
        QCOMPARE(tables[0].rows[2],
                 (QStringList{"Cole, Kim", "7", "No", "$0.00", "Not paid", "$10.00"}));
        QCOMPARE(tables[0].rows[4][5], QString()); // Ford is not in the register
        QCOMPARE(tables[1].rows[2], (QStringList{"Not paid", "1", "$0.00"}));
        QCOMPARE(tables[1].rows.last(), (QStringList{"Owed in all", "2", "$50.00"}));
    }

    // The ledger writes its zero before the point; the check-in messages keep their own form.
    void amounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("checkIn");
        QTest::newRow("zero") << 0.0 << "$0.00"
                              << "$.00";
        QTest::newRow("cents") << 0.5 << "$0.50"
                               << "$.50";
        QTest::newRow("credit in cents") << -0.25 << "-$0.25"
                                         << "-$.25";
        QTest::newRow("thousands") << 1234.5 << "$1,234.50"
                                   << "$1,234.50";
    }
    void amounts()
    {
        QFETCH(double, amount);
        // Both forms put the minus before the dollar sign and group thousands with commas.
        QTEST(feesledger::amountText(amount), "ledger");
        QTEST(checkin::moneyText(amount), "checkIn");
    }

    // The CSV file holds the players, then the totals, as a spreadsheet reads them back.
    void csvFile()
    {
        Ledger l;
        // At fee 1234.5 the amounts need a thousands comma, which forces CSV quoting.
        const QByteArray bytes = tableexport::csv(feesledger::tables(l.read(1234.5)));
        // Three marker bytes open the file and are dropped before the text is decoded and split on
        // CRLF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines[0], QStringLiteral("Players"));
        QCOMPARE(lines[1], QStringLiteral("Player,USCF ID,Checked In,Fee,Standing,Balance Due"));
        // Fields holding a comma, the name and the amount, are quoted; the others are not.
        QCOMPARE(lines[2], QStringLiteral("\"Abel, Kim\",7,Yes,\"$1,234.50\",Paid,$0.00"));
        // Two paid players at 1234.5 give 2469.00.
        QVERIFY(lines.contains(QStringLiteral("Paid,2,\"$2,469.00\"")));
    }

    void printout()
    {
        Ledger l;
        RecordingPrinter printer;
        feesledger::print(printer,
                          {QStringLiteral("Winter Open"), QStringLiteral("Fees Ledger"),
                           QDate(2026, 12, 19), QDate(2026, 12, 14)},
                          l.read(25));
        QVERIFY(printer.ended());
        QStringList texts;
        for (const auto& item : printer.texts())
            texts << item.text;
        QVERIFY(texts.contains(QStringLiteral("Winter Open")));
        QVERIFY(texts.contains(QStringLiteral("Fees Ledger")));
        // The event date is written with its weekday followed by two spaces, and the print date
        // carries a Printed prefix.
        QVERIFY(texts.contains(QStringLiteral("Saturday  December 19, 2026")));
        QVERIFY(texts.contains(QStringLiteral("Printed Monday  December 14, 2026")));
        // Player lines are fixed-width columns, so these exact texts check the padding.
        QVERIFY(texts.contains(QStringLiteral("Baker, Kim                 7         Yes    $25.00  "
                                              "On account     $35.00")));
        QVERIFY(texts.contains(QStringLiteral("Owed in all                      2 players      "
                                              "$50.00")));
        // No sits one space further right than Yes, as the column is right-aligned.
        QVERIFY(texts.contains(QStringLiteral("Cole, Kim                  7          No     $0.00  "
                                              "Not paid       $10.00")));
    }
};

QTEST_GUILESS_MAIN(TestFeesLedger)
#include "test_feesledger.moc"
