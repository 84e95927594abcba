/*
 * Keeps the Players table in step with the member register in Ropers, where a Players row belongs
 * to a member when its key field holds his Ropers rowid. `prepare` makes sure the table, key field
 * and index exist, and `write` copies a member's shared fields into his Players row, adding the
 * row when none carries his key. `bringInStep` links each member still without a row to an
 * unlinked Players row with the same names, or adds one, and `adoptPlayer` goes the other way,
 * making a member from an unlinked row. The rest reads, checks and formats ratings, fees and
 * grades.
 */
#include "members/playerregister.h"

#include "shell/maindatabase.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace playerregister {
namespace {

// The fields both tables keep for a person, under the same names.
const QStringList& sharedFields()
{
    // Both tables use these names, so one list gives both the SELECT side and the column side of
    // each copy, and the two sides stay in the same order.
    static const QStringList fields = {
        QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Rating"),
        QStringLiteral("Address 1"), QStringLiteral("Address 2"),  QStringLiteral("City"),
        QStringLiteral("State"),     QStringLiteral("Zip Code"),
    };
    return fields;
}

QString q(const QString& name)
{
    return Database::quoted(name);
}

QString key()
{
    return q(maindatabase::playersKeyField());
}

// With no prefix this gives the eight quoted names joined by ", "; a prefix such as "p." is set
// before each quoted name.
QString joined(const QString& prefix = {})
{
    QStringList out;
    for (const QString& f : sharedFields())
        out.append(prefix + q(f));
    return out.join(QStringLiteral(", "));
}

QVariant textOrEmpty(const QString& text)
{
    // A null text is bound as an empty one, so a field with no text is written the same way
    // whether the text was null or empty.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QVariant gradeValue(const QString& grade)
{
    // "k" or " K " is stored as kindergarten(); a number is written again, so " 07" becomes "7";
    // any other text gives an invalid value.
    if (isKindergarten(grade))
        return kindergarten();
    bool ok = false;
    const int g = grade.trimmed().toInt(&ok);
    return ok ? QVariant(QString::number(g)) : QVariant();
}

// Last and first name as one key that is equal exactly when the collation finds both equal.
QString foldedNames(const QString& last, const QString& first)
{
    // Unlike nameKey in playerimport, nothing is trimmed here; the \x1f separator keeps ("ab",
    // "c") apart from ("a", "bc").
    return last.toCaseFolded() + QChar(u'\x1f') + first.toCaseFolded();
}

// Adds the member's Players row, taking the values from his Ropers row.
void insert(Database& db, qint64 memberId)
{
    // When no Ropers row has that rowid, the SELECT yields nothing and no row is added.
    db.exec(QStringLiteral("INSERT INTO Players (%1, %2) SELECT %1, rowid FROM Ropers "
                           "WHERE rowid = ?1")
                .arg(joined(), key()),
            {memberId});
}

} // namespace

void prepare(Database& db)
{
    const QString players = QStringLiteral("Players");
    if (!db.hasTable(players)) {
        // A new table is made whole from playersTable(); the key field and index below are only
        // added to a table that already existed.
        db.createTable(maindatabase::playersTable());
        return;
    }
    if (!db.fieldNames(players).contains(maindatabase::playersKeyField(), Qt::CaseInsensitive))
        db.addField(players, {maindatabase::playersKeyField(), FieldDef::Type::Integer, 0});
    const IndexDef index = maindatabase::playersKeyIndex();
    if (!db.indexNames(players).contains(index.name, Qt::CaseInsensitive))
        db.createIndex(players, index);
}

void write(Database& db, qint64 memberId, const std::optional<TournamentFields>& own)
{
    // The row-value UPDATE copies the eight shared fields; changes() is 0 when no Players row
    // carries the member's key, and insert then adds one, so the tournament update below always
    // finds a row to write.
    db.exec(QStringLiteral("UPDATE Players SET (%1) = (SELECT %1 FROM Ropers WHERE rowid = ?1) "
                           "WHERE %2 = ?1")
                .arg(joined(), key()),
            {memberId});
    if (db.changes() == 0)
        insert(db, memberId);
    // Without own, the tournament fields keep what the row holds.
    if (!own)
        return;
    // The grade goes through gradeValue, so text that is neither "K" nor a number is bound as an
    // invalid value.
    db.exec(QStringLiteral("UPDATE Players SET USCFID = ?1, School = ?2, Team = ?3, Grade = ?4, "
                           "\"Fees Due\" = ?5 WHERE %1 = ?6")
                .arg(key()),
            {textOrEmpty(own->uscfId.trimmed()), textOrEmpty(own->school), textOrEmpty(own->team),
             gradeValue(own->grade), own->feesDue, memberId});
}

void remove(Database& db, qint64 memberId)
{
    db.exec(QStringLiteral("DELETE FROM Players WHERE %1 = ?1").arg(key()), {memberId});
}

std::optional<TournamentFields> tournamentFields(Database& db, qint64 memberId)
{
    Statement st = db.prepare(QStringLiteral("SELECT USCFID, School, Team, Grade, \"Fees Due\" "
                                             "FROM Players WHERE %1 = ?1")
                                  .arg(key()));
    st.bind(1, memberId);
    // No linked row gives nullopt; fillFromRegister then keeps the default tournament fields.
    if (!st.step())
        return std::nullopt;
    TournamentFields f;
    f.uscfId = st.text(0);
    f.school = st.text(1);
    f.team = st.text(2);
    f.grade = st.isNull(3) ? QString() : st.value(3).toString();
    f.feesDue = st.isNull(4) ? QVariant() : QVariant(st.real(4));
    return f;
}

qint64 playerOf(Database& db, qint64 memberId)
{
    return db
        .scalar(QStringLiteral("SELECT rowid FROM Players WHERE %1 = ?1").arg(key()), {memberId})
        .toLongLong();
}

qint64 memberOf(Database& db, qint64 playerKey)
{
    // A key whose Ropers row is gone (deleted outside this program) links nobody.
    return db
        .scalar(QStringLiteral("SELECT r.rowid FROM Players p JOIN Ropers r ON r.rowid = "
                               "p.%1 WHERE p.rowid = ?1")
                    .arg(key()),
                {playerKey})
        .toLongLong();
}

qint64 adoptPlayer(Database& db, qint64 playerKey)
{
    // A row already linked returns its member and writes nothing.
    if (const qint64 member = memberOf(db, playerKey))
        return member;
    Transaction tx(db);
    try {
        // Kept by mail, as a member added in the add window starts, when there is an address to
        // mail to; else no contact method, which the member windows take as it is.
        db.exec(QStringLiteral("INSERT INTO Ropers (%1, \"Middle Name\", \"Contact Method\") "
                               "SELECT %1, '', %2 FROM Players WHERE rowid = ?1")
                    .arg(joined(), contactByAddress(q(QStringLiteral("Address 1")))),
                {playerKey});
    } catch (const DatabaseError&) {
        return 0; // the unique name index: another member has these names
    }
    // No row was inserted when playerKey names no Players row.
    if (db.changes() == 0)
        return 0;
    const qint64 member = db.lastInsertRowId();
    // The link makes memberOf return this member from now on; commit comes only after both the
    // insert and the link ran.
    db.exec(QStringLiteral("UPDATE Players SET %1 = ?1 WHERE rowid = ?2").arg(key()),
            {member, playerKey});
    tx.commit();
    return member;
}

int bringInStep(Database& db)
{
    // With no Ropers table there is nobody to link, and 0 is returned.
    if (!db.hasTable(QStringLiteral("Ropers")))
        return 0;
    Transaction tx(db);
    // The key field has to exist before the queries below read it.
    prepare(db);
    struct Unlinked {
        qint64 member;
        QString names;
    };
    QList<Unlinked> unlinked;
    {
        Statement st = db.prepare(QStringLiteral("SELECT r.rowid, r.\"Last Name\", r.\"First "
                                                 "Name\" FROM Ropers r WHERE NOT EXISTS (SELECT 1 "
                                                 "FROM Players p WHERE p.%1 = r.rowid) ORDER BY "
                                                 "r.rowid")
                                      .arg(key()));
        while (st.step())
            unlinked.append({st.integer(0), foldedNames(st.text(1), st.text(2))});
    }
    if (unlinked.isEmpty())
        return 0;
    // Players rows without a member, by their names as text keys compare them, in table order.
    QHash<QString, QList<qint64>> free;
    {
        Statement st = db.prepare(
            QStringLiteral("SELECT rowid, \"Last Name\", \"First Name\" FROM Players WHERE %1 "
                           "IS NULL ORDER BY rowid")
                .arg(key()));
        while (st.step())
            free[foldedNames(st.text(1), st.text(2))].append(st.integer(0));
    }
    Statement link =
        db.prepare(QStringLiteral("UPDATE Players SET %1 = ?1 WHERE rowid = ?2").arg(key()));
    // A row an installation brought keeps what it holds where the member has nothing.
    QStringList merged;
    // The member's value wins unless it is NULL or empty: a member with City '' over a row with
    // City 'Reno' leaves 'Reno'.
    for (const QString& f : sharedFields())
        merged.append(QStringLiteral("%1 = coalesce((SELECT nullif(%1, '') FROM Ropers WHERE "
                                     "rowid = ?1), %1)")
                          .arg(q(f)));
    Statement fillIn = db.prepare(QStringLiteral("UPDATE Players SET %1 WHERE %2 = ?1")
                                      .arg(merged.join(QStringLiteral(", ")), key()));
    // And the member takes what only the Players row held, so that his next save, which copies
    // his fields over the Players row, blanks nothing.
    QStringList taken;
    // The reverse fill: an empty or NULL member field takes the value the linked Players row now
    // holds.
    for (const QString& f : sharedFields())
        taken.append(QStringLiteral("%1 = coalesce(nullif(%1, ''), (SELECT %1 FROM Players WHERE "
                                    "%2 = ?1))")
                         .arg(q(f), key()));
    Statement fillMember = db.prepare(QStringLiteral("UPDATE Ropers SET %1 WHERE rowid = ?1")
                                          .arg(taken.join(QStringLiteral(", "))));
    for (const Unlinked& u : unlinked) {
        const auto same = free.find(u.names);
        if (same == free.end() || same->isEmpty()) {
            insert(db, u.member);
            continue;
        }
        // The link has to run first, because fillIn and fillMember find the Players row through
        // the key it sets.
        link.reset();
        link.bind(1, u.member).bind(2, same->takeFirst());
        link.run();
        fillIn.reset();
        fillIn.bind(1, u.member);
        fillIn.run();
        fillMember.reset();
        fillMember.bind(1, u.member);
        fillMember.run();
    }
    tx.commit();
    // Counts every member that had no row, whether he was linked or given a new row.
    return int(unlinked.size());
}

QString bringInStep(const QString& mainDatabasePath)
{
    // An empty result means success; a failure opening or bringing in is returned as its message.
    try {
        Database db = maindatabase::open(mainDatabasePath);
        bringInStep(db);
        return {};
    } catch (const DatabaseError& e) {
        return e.message();
    }
}

QString ratingText(const QVariant& rating)
{
    if (rating.isNull() || !rating.isValid())
        return {};
    // 1450.0 is shown as "1450".
    return QString::number(rating.toDouble());
}

QVariant ratingValue(const QString& text)
{
    bool ok = false;
    // toInt refuses "1450.5", which gives an invalid value.
    const int value = text.trimmed().toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

QString checkRating(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int value = t.toInt(&ok);
    // toInt accepts "+5", so the digit check is needed as well; " 1450 " passes once trimmed.
    if (!ok || value < 0 || value > 3000 ||
        !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("Rating Must Be A Whole Number From 0 To 3000");
    return {};
}

QVariant feesValue(const QString& text)
{
    const QString t = text.trimmed();
    // A lone "." counts as no fee, the same as a blank.
    if (t.isEmpty() || t == QLatin1String("."))
        return {};
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
}

QString feesText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // "####.00": no leading zero below one dollar, as the fees of the schedule are shown.
    QString text = QString::number(value.toDouble(), 'f', 2);
    // 0.5 becomes ".50", -0.25 becomes "-.25", and 12 stays "12.00".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString checkTournamentFields(const TournamentFields& f)
{
    // Only ASCII 0 to 9 count here, whereas checkRating uses QChar::isDigit.
    auto digits = [](const QString& text) {
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    const QString id = f.uscfId.trimmed();
    // An empty ID passes, since all_of over no characters is true.
    if (id.size() > 8 || !digits(id))
        return QStringLiteral("USCF ID Must Be Up To 8 Digits");
    // The grade field takes digits only, so "+5" is no grade; "K" is kindergarten.
    const QString grade = f.grade.trimmed();
    if (!grade.isEmpty() && !isKindergarten(grade)) {
        bool ok = false;
        const int g = grade.toInt(&ok);
        // "13" fails the range check and "-1" fails the digits; "012" passes as grade 12.
        if (!ok || !digits(grade) || g > 12)
            return QStringLiteral("Grade Must Be A Whole Number From 0 To 12");
    }
    return {};
}

bool isKindergarten(const QString& grade)
{
    return grade.trimmed().compare(kindergarten(), Qt::CaseInsensitive) == 0;
}

QVariant gradeNumber(const QVariant& grade)
{
    // Kindergarten becomes 0; any other value is returned as it is, number or not.
    if (isKindergarten(grade.toString()))
        return 0;
    return grade;
}

QString contactByAddress(const QString& address1)
{
    // address1 is an SQL expression, such as the quoted column name adoptPlayer passes, not a
    // value; a NULL or blank address gives '', anything else 'M'.
    return QStringLiteral("CASE WHEN trim(coalesce(%1, '')) = '' THEN '' ELSE 'M' END")
        .arg(address1);
}

} // namespace playerregister
