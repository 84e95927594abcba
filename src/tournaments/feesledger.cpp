/*
 * Builds the fees ledger from check-in data. read walks the tournament's Player Records by name,
 * derives each player's standing and fee from the paid and checked-in flags, and looks up the
 * member's "Fees Due" in the main database's Players. It then hands the lines to ledger for the
 * totals. tables and print render the same lines and totals, the first as two export tables and
 * the second as fixed-width columns paged under the tournament heading. amountText adjusts the
 * check-in money format so an amount below one dollar shows its zero.
 */
#include "tournaments/feesledger.h"

#include "platform/numbertext.h"
#include "shell/maindatabase.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/tournamentprint.h"
#include "tournaments/checkinlists.h"
#include "tournaments/preregistration.h"

namespace feesledger {

namespace {

QString fullName(const Line& l)
{
    return l.lastName + QStringLiteral(", ") + l.firstName;
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString balanceText(const Line& l)
{
    return l.balance ? amountText(*l.balance) : QString();
}

QString lineText(const Line& l)
{
    // Widths match headingLine: the name is cut to 26 and followed by a space (27, like "Player"),
    // the ID is cut to 8, and "  Yes" and "   No" are both 5 wide like "   In". Cutting keeps a
    // long name or ID from pushing the later columns right.
    return fullName(l).leftJustified(26, u' ', true) + u' ' +
           l.uscfId.leftJustified(8, u' ', true) +
           (l.checkedIn ? QStringLiteral("  Yes") : QStringLiteral("   No")) +
           amountText(l.fee).rightJustified(10) + QStringLiteral("  ") +
           standingText(l.standing).leftJustified(10) + balanceText(l).rightJustified(11);
}

// Aligned with the lines.
QString headingLine()
{
    return QStringLiteral("Player").leftJustified(27) + QStringLiteral("USCF ID").leftJustified(8) +
           QStringLiteral("   In") + QStringLiteral("Fee").rightJustified(10) +
           QStringLiteral("  ") + QStringLiteral("Standing").leftJustified(10) +
           QStringLiteral("Balance Due").rightJustified(11);
}

QString totalText(const QString& label, const Total& t)
{
    // " player " and " players" are both 8 wide, so the amounts stay in one column whatever the
    // count.
    return label.leftJustified(26) + QString::number(t.players).rightJustified(8) +
           (t.players == 1 ? QStringLiteral(" player ") : QStringLiteral(" players")) +
           amountText(t.amount).rightJustified(12);
}

QList<QPair<QString, Total>> totals(const Ledger& ledger)
{
    // owed() returns onAccount, so "Owed in all" repeats the on-account figures.
    return {{QStringLiteral("Paid"), ledger.paid},
            {QStringLiteral("On account"), ledger.onAccount},
            {QStringLiteral("Not paid"), ledger.notPaid},
            {QStringLiteral("Owed in all"), ledger.owed()}};
}

} // namespace

Ledger ledger(std::vector<Line> lines)
{
    Ledger out;
    for (const Line& l : lines) {
        Total& t = l.standing == Standing::Paid        ? out.paid
                   : l.standing == Standing::OnAccount ? out.onAccount
                                                       : out.notPaid;
        ++t.players;
        // A not-paid player adds to the count only. read already gives such a line a fee of 0, but
        // lines passed in from elsewhere may carry one.
        if (l.standing != Standing::NotPaid)
            t.amount += l.fee;
    }
    out.lines = std::move(lines);
    return out;
}

Ledger read(const QString& mainDatabasePath, const QString& tournamentDatabasePath, double fee)
{
    Database main = maindatabase::open(mainDatabasePath);
    Database tournament = tournamentdatabase::open(tournamentDatabasePath);
    Statement st = playerrecords::byName(tournament);
    Statement due =
        main.prepare(QStringLiteral("SELECT \"Fees Due\" FROM Players WHERE rowid = ?1"));
    std::vector<Line> lines;
    while (st.step()) {
        Line l;
        l.lastName = st.text(0);
        l.firstName = st.text(1);
        const PreRegEntry entry = prereg::listEntry(l.lastName, l.firstName, st.value(2));
        l.uscfId = entry.id();
        // Trimmed, so " Y" counts. Any other value, empty included, reads as no.
        l.checkedIn = st.text(4).trimmed() == QLatin1String("Y");
        const bool paid = st.text(3).trimmed() == QLatin1String("Y");
        // Paid wins over checked in. For example, paid "N" with checked-in "Y" gives OnAccount and
        // the full fee, while paid "N" with checked-in "N" gives NotPaid and 0.
        l.standing = paid ? Standing::Paid : l.checkedIn ? Standing::OnAccount : Standing::NotPaid;
        l.fee = l.standing == Standing::NotPaid ? 0.0 : fee;
        // A zero key skips the lookup and leaves balance empty, which the ledger shows as a blank
        // cell.
        if (const qint64 player = prereg::findPlayer(main, l.lastName, l.firstName, entry.id())) {
            // The one statement is reused for every player, so it is reset before each new
            // binding.
            due.reset();
            due.bind(1, player);
            // With no row, balance stays empty. A NULL "Fees Due" reads as 0.00 rather than blank.
            if (due.step())
                l.balance = due.isNull(0) ? 0.0 : numbertext::decimalValue(due.text(0));
        }
        lines.push_back(std::move(l));
    }
    return ledger(std::move(lines));
}

QString amountText(double amount)
{
    // The check-in messages keep "$.00"; a ledger column reads better with its zero.
    QString text = checkin::moneyText(amount);
    // moneyText writes "$.50" below one dollar. Inserting after the "$" gives "$0.50", and "$.00"
    // becomes "$0.00".
    const qsizetype point = text.indexOf(QLatin1String("$."));
    if (point >= 0)
        text.insert(point + 1, QLatin1Char('0'));
    return text;
}

QString standingText(Standing standing)
{
    // NotPaid breaks out to the return below, so any value outside the three also reads "Not
    // paid".
    switch (standing) {
    case Standing::Paid:
        return QStringLiteral("Paid");
    case Standing::OnAccount:
        return QStringLiteral("On account");
    case Standing::NotPaid:
        break;
    }
    return QStringLiteral("Not paid");
}

QList<ExportTable> tables(const Ledger& ledger)
{
    ExportTable players;
    players.caption = QStringLiteral("Players");
    players.headers = QStringList{QStringLiteral("Player"),     QStringLiteral("USCF ID"),
                                  QStringLiteral("Checked In"), QStringLiteral("Fee"),
                                  QStringLiteral("Standing"),   QStringLiteral("Balance Due")};
    for (const Line& l : ledger.lines)
        players.rows << QStringList{fullName(l),
                                    l.uscfId,
                                    yesNo(l.checkedIn),
                                    amountText(l.fee),
                                    standingText(l.standing),
                                    balanceText(l)};
    ExportTable sums;
    sums.caption = QStringLiteral("Totals");
    sums.headers =
        QStringList{QStringLiteral("Fees"), QStringLiteral("Players"), QStringLiteral("Amount")};
    // Rows come in the order totals gives: Paid, On account, Not paid, then Owed in all.
    for (const auto& [label, t] : totals(ledger))
        sums.rows << QStringList{label, QString::number(t.players), amountText(t.amount)};
    return {players, sums};
}

void print(Printer& printer, const tournamentprint::Heading& heading, const Ledger& ledger)
{
    // The column heading and a blank line are handed to Pages as a callback rather than written
    // once here.
    tournamentprint::Pages pages(printer, heading, [](tournamentprint::Pages& p) {
        p.line(headingLine());
        p.emptyLine();
    });
    for (const Line& l : ledger.lines) {
        // Each line is announced to Pages as an entry of one line before it is written.
        pages.entry(1);
        pages.line(lineText(l));
    }
    // The blank line before the totals goes in as an entry of its own.
    pages.entry(1);
    pages.emptyLine();
    for (const auto& [label, t] : totals(ledger)) {
        pages.entry(1);
        pages.line(totalText(label, t));
    }
    pages.finish();
}

} // namespace feesledger
