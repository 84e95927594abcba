#pragma once

#include "platform/printer.h"
#include "shell/tableexport.h"
#include "tournamentreports/tournamentprint.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The tournament's entry fees as check-in leaves them: who paid, who plays on account (checked
// in without paying, the fee charged to his balance in the register), who has not paid yet. Only
// a player who plays owes his fee: one not checked in and not paid owes nothing.
namespace feesledger {

enum class Standing { Paid, OnAccount, NotPaid };

struct Line {
    QString lastName;
    QString firstName;
    QString uscfId;
    bool checkedIn = false;
    Standing standing = Standing::NotPaid;
    double fee = 0; // what the line accounts for: nothing for a player not paid and not here
    std::optional<double> balance; // the member's "Fees Due"; none when he is not in the register
};

struct Total {
    int players = 0;
    double amount = 0;
};

struct Ledger {
    std::vector<Line> lines; // alphabetical
    Total paid;
    Total onAccount;
    Total notPaid; // counted, never owed
    // Checked in and not paid.
    Total owed() const { return onAccount; }
};

// The totals of the lines, each player's fee counted once under his standing; a player not paid
// and not checked in is counted without an amount.
Ledger ledger(std::vector<Line> lines);

// Every player of the tournament with the entry fee, from the tournament database and the
// member register of the main database. Throws DatabaseError when either cannot be read.
Ledger read(const QString& mainDatabasePath, const QString& tournamentDatabasePath, double fee);

QString standingText(Standing standing);

// An amount as the ledger shows it: "$1,234.50", "$0.00".
QString amountText(double amount);

// The players, then the totals, as the printout and the CSV file show them.
QList<ExportTable> tables(const Ledger& ledger);

// Under the tournament's heading: its name, "Fees Ledger" and its date.
void print(Printer& printer, const tournamentprint::Heading& heading, const Ledger& ledger);

} // namespace feesledger
