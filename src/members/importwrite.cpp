#include "members/playerimport.h"
#include "shell/maindatabase.h"

#include <QDateTime>

// Writing a planned import into the register.

namespace playerimport {
namespace {

// A grade as the register keeps it: the whole number, "K", or null when none is given.
QVariant gradeValue(const QString& grade)
{
    if (playerregister::isKindergarten(grade))
        return playerregister::kindergarten();
    bool ok = false;
    const int g = grade.trimmed().toInt(&ok);
    return ok ? QVariant(QString::number(g)) : QVariant();
}

// Empty text stays empty text, never NULL, so the unique name index sees it.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// A register made before the mark was kept gets its field.
void keepRatingMarks(Database& db)
{
    const QString players = QStringLiteral("Players");
    if (!db.fieldNames(players).contains(ratingMarkField(), Qt::CaseInsensitive))
        db.addField(players, {ratingMarkField(), FieldDef::Type::Text, 4});
}

} // namespace

bool apply(Database& db, const Plan& plan, Progress* progress)
{
    Transaction tx(db);
    keepRatingMarks(db);
    const QDateTime now = QDateTime::currentDateTime();
    const QString shared = QStringLiteral(
        "\"Last Name\", \"First Name\", \"Address 1\", \"Address 2\", City, State, \"Zip Code\", "
        "Rating, \"Time Stamp\"");
    // Kept by mail, as a member added in the add window starts, when the file gives an address;
    // else no contact method, so the member windows never hold a mail member without address.
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO Ropers (%1, \"Middle Name\", "
                                  "\"Contact Method\") VALUES (?1, ?2, ?3, ?4, ?5, "
                                  "?6, ?7, ?8, ?9, '', %2)")
                       .arg(shared, playerregister::contactByAddress(QStringLiteral("?3"))));
    // A member kept by mail whose address the file clears is no longer kept by mail.
    Statement update = db.prepare(
        QStringLiteral("UPDATE Ropers SET (%1, \"Contact Method\") = (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                       "?8, ?9, CASE WHEN upper(trim(coalesce(\"Contact Method\", ''))) = 'M' "
                       "THEN %2 ELSE \"Contact Method\" END) WHERE rowid = ?10")
            .arg(shared, playerregister::contactByAddress(QStringLiteral("?3"))));
    Statement marking = db.prepare(QStringLiteral("UPDATE Players SET %1 = ?1 WHERE %2 = ?2")
                                       .arg(Database::quoted(ratingMarkField()),
                                            Database::quoted(maindatabase::playersKeyField())));
    auto markRating = [&](qint64 member, const QString& mark) {
        marking.reset();
        marking.bind(1, mark).bind(2, member);
        marking.run();
    };
    auto bind = [&](Statement& st, const MemberRecord& r) {
        st.reset();
        st.bind(1, text(r.lastName))
            .bind(2, text(r.firstName))
            .bind(3, text(r.address1))
            .bind(4, text(r.address2))
            .bind(5, text(r.city))
            .bind(6, text(r.state))
            .bind(7, text(r.zipCode))
            .bind(8, r.rating)
            .bind(9, now);
    };
    // A new member's Players row is written here with the same values, not copied back by
    // playerregister::write: three statements a row would make a large roster slow.
    Statement player = db.prepare(
        QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", \"Address 1\", "
                       "\"Address 2\", City, State, \"Zip Code\", Rating, USCFID, School, Team, "
                       "Grade, %1, %2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                       "?13, ?14)")
            .arg(Database::quoted(maindatabase::playersKeyField()),
                 Database::quoted(ratingMarkField())));
    Statement link = db.prepare(QStringLiteral("UPDATE Players SET %1 = ?1 WHERE rowid = ?2")
                                    .arg(Database::quoted(maindatabase::playersKeyField())));
    qint64 done = 0;
    if (progress)
        progress->begin(QStringLiteral("Writing the players..."),
                        plan.additions.size() + plan.updates.size());
    auto advance = [&] {
        return !progress || ++done % kProgressEvery != 0 || progress->advance(done);
    };
    for (const ImportRow& row : plan.additions) {
        const ImportRow::Values values = row.values();
        bind(insert, values.record);
        insert.run();
        const MemberRecord& r = values.record;
        const playerregister::TournamentFields& f = values.fields;
        if (row.player != 0) {
            // His Players row keeps its fees and the tournament fields the file leaves blank.
            const qint64 member = db.lastInsertRowId();
            link.reset();
            link.bind(1, member).bind(2, row.player);
            link.run();
            playerregister::TournamentFields own = f;
            if (const auto kept = playerregister::tournamentFields(db, member)) {
                for (auto field : {&playerregister::TournamentFields::uscfId,
                                   &playerregister::TournamentFields::school,
                                   &playerregister::TournamentFields::team,
                                   &playerregister::TournamentFields::grade})
                    if ((own.*field).isEmpty())
                        own.*field = (*kept).*field;
                own.feesDue = kept->feesDue;
            }
            playerregister::write(db, member, own);
            markRating(member, values.ratingMark);
        } else {
            player.reset();
            player.bindAll({text(r.lastName), text(r.firstName), text(r.address1), text(r.address2),
                            text(r.city), text(r.state), text(r.zipCode), r.rating, text(f.uscfId),
                            text(f.school), text(f.team), gradeValue(f.grade), db.lastInsertRowId(),
                            text(values.ratingMark)});
            player.run();
        }
        if (!advance())
            return false;
    }
    for (const ImportRow& row : plan.updates) {
        const ImportRow::Values values = row.values();
        bind(update, values.record);
        update.bind(10, row.member);
        update.run();
        playerregister::write(db, row.member, values.fields);
        markRating(row.member, values.ratingMark);
        if (!advance())
            return false;
    }
    tx.commit();
    return true;
}

} // namespace playerimport
