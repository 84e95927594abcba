/*
 * Builds schedule records with fixed hall details, and the MemberRegister fixture, which starts
 * its program once and opens the main database anew for each query.
 */
#include "support/registerfixture.h"

#include "shell/maindatabase.h"

TournamentRecord tournament(const QString& name, const QString& date)
{
    TournamentRecord r;
    r.name = name;
    r.date = date;
    r.time = QStringLiteral("10:00");
    r.location = QStringLiteral("Civic Hall");
    r.city = QStringLiteral("Dayton");
    r.registrationFee = QStringLiteral("0.5");
    return r;
}

MemberRegister::MemberRegister()
{
    program.startUp();
}

Database MemberRegister::db() const
{
    return maindatabase::open(path());
}

// Every column is read as text; a query giving no rows gives an empty list.
QStringList MemberRegister::joinedRows(const QString& select) const
{
    Database d = db();
    Statement s = d.prepare(select);
    QStringList out;
    while (s.step()) {
        QStringList row;
        for (int c = 0; c < s.columnCount(); ++c)
            row << s.text(c);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}
