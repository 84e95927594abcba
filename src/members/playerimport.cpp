#include "members/playerimport.h"

#include "platform/textfile.h"
#include "shell/maindatabase.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace playerimport {
namespace {

enum class Column {
    LastName,
    FirstName,
    UscfId,
    Rating,
    School,
    Team,
    Grade,
    Address1,
    Address2,
    City,
    State,
    ZipCode
};

// Header texts are compared without case, blanks and punctuation, so "Last Name", "LASTNAME" and
// "last_name" are one column.
QString headerKey(const QString& header)
{
    QString key;
    for (const QChar c : header)
        if (c.isLetterOrNumber())
            key.append(c.toCaseFolded());
    return key;
}

std::optional<Column> columnOf(const QString& header)
{
    static const QHash<QString, Column> names = {
        {QStringLiteral("lastname"), Column::LastName},
        {QStringLiteral("last"), Column::LastName},
        {QStringLiteral("surname"), Column::LastName},
        {QStringLiteral("firstname"), Column::FirstName},
        {QStringLiteral("first"), Column::FirstName},
        {QStringLiteral("uscfid"), Column::UscfId},
        {QStringLiteral("uscf"), Column::UscfId},
        {QStringLiteral("rating"), Column::Rating},
        {QStringLiteral("school"), Column::School},
        {QStringLiteral("team"), Column::Team},
        {QStringLiteral("grade"), Column::Grade},
        {QStringLiteral("address"), Column::Address1},
        {QStringLiteral("address1"), Column::Address1},
        {QStringLiteral("addressline1"), Column::Address1},
        {QStringLiteral("address2"), Column::Address2},
        {QStringLiteral("addressline2"), Column::Address2},
        {QStringLiteral("city"), Column::City},
        {QStringLiteral("state"), Column::State},
        {QStringLiteral("zip"), Column::ZipCode},
        {QStringLiteral("zipcode"), Column::ZipCode},
    };
    const auto it = names.find(headerKey(header));
    if (it == names.end())
        return std::nullopt;
    return *it;
}

// Last and first name as one key, equal when the register finds the names equal.
QString nameKey(const QString& last, const QString& first)
{
    return last.trimmed().toCaseFolded() + QChar(u'\x1f') + first.trimmed().toCaseFolded();
}

// A USCF ID is a number, so "0012" and "12" are one player; an ID of zero, like an empty one,
// names nobody.
QString idKey(const QString& id)
{
    const QString digits = id.trimmed();
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The register as the plan needs it: members by names and by USCF ID.
struct Register {
    QHash<QString, qint64> byName;
    QHash<QString, qint64> byUscfId;
    // Players rows an installation brought without a member, so a new member takes his row
    // instead of leaving a second one listed.
    QHash<QString, qint64> freeByName;
    QHash<QString, qint64> freeByUscfId;

    explicit Register(Database& db)
    {
        Statement names = db.prepare(QStringLiteral(
            "SELECT rowid, \"Last Name\", \"First Name\" FROM Ropers ORDER BY rowid DESC"));
        while (names.step()) // the first member with the names wins, as findByName finds him
            byName.insert(nameKey(names.text(1), names.text(2)), names.integer(0));
        Statement ids = db.prepare(
            QStringLiteral("SELECT p.USCFID, r.rowid FROM Players p JOIN Ropers r ON r.rowid = "
                           "p.%1 WHERE p.USCFID <> '' ORDER BY p.rowid DESC")
                .arg(Database::quoted(maindatabase::playersKeyField())));
        while (ids.step())
            if (const QString key = idKey(ids.text(0)); !key.isEmpty())
                byUscfId.insert(key, ids.integer(1));
        Statement free = db.prepare(
            QStringLiteral("SELECT rowid, USCFID, \"Last Name\", \"First Name\" FROM Players "
                           "WHERE %1 IS NULL ORDER BY rowid DESC")
                .arg(Database::quoted(maindatabase::playersKeyField())));
        while (free.step()) {
            freeByName.insert(nameKey(free.text(2), free.text(3)), free.integer(0));
            if (const QString key = idKey(free.text(1)); !key.isEmpty())
                freeByUscfId.insert(key, free.integer(0));
        }
    }
};

// What the member's rows hold now, so that columns the file lacks keep their values.
void fillFromRegister(Database& db, ImportRow& row)
{
    Statement st = db.prepare(QStringLiteral(
        "SELECT \"Last Name\", \"First Name\", \"Middle Name\", \"Address 1\", \"Address 2\", "
        "City, State, \"Zip Code\", Rating FROM Ropers WHERE rowid = ?1"));
    st.bind(1, row.member);
    if (!st.step())
        return;
    MemberRecord& r = row.record;
    r.lastName = st.text(0);
    r.firstName = st.text(1);
    r.middleName = st.text(2);
    r.address1 = st.text(3);
    r.address2 = st.text(4);
    r.city = st.text(5);
    r.state = st.text(6);
    r.zipCode = st.text(7);
    r.rating = st.isNull(8) ? QVariant() : QVariant(st.real(8));
    if (const auto own = playerregister::tournamentFields(db, row.member))
        row.fields = *own;
}

void setField(ImportRow& row, Column column, const QString& raw)
{
    const QString value = raw.trimmed();
    MemberRecord& r = row.record;
    playerregister::TournamentFields& f = row.fields;
    switch (column) {
    case Column::LastName:
        r.lastName = value;
        break;
    case Column::FirstName:
        r.firstName = value;
        break;
    case Column::UscfId:
        f.uscfId = value;
        break;
    case Column::Rating:
        break; // read with its check
    case Column::School:
        f.school = value;
        break;
    case Column::Team:
        f.team = value;
        break;
    case Column::Grade:
        f.grade = value;
        break;
    case Column::Address1:
        r.address1 = value;
        break;
    case Column::Address2:
        r.address2 = value;
        break;
    case Column::City:
        r.city = value;
        break;
    case Column::State:
        r.state = value;
        break;
    case Column::ZipCode:
        r.zipCode = value;
        break;
    }
}

QString displayName(const QStringList& fields, const QList<std::optional<Column>>& columns)
{
    QString last, first;
    for (qsizetype i = 0; i < fields.size() && i < columns.size(); ++i) {
        if (columns[i] == Column::LastName)
            last = fields[i].trimmed();
        else if (columns[i] == Column::FirstName)
            first = fields[i].trimmed();
    }
    return QStringList({first, last}).filter(QRegularExpression(QStringLiteral("."))).join(' ');
}

// A grade as the register keeps it: the whole number, or null when none is given.
QVariant gradeValue(const QString& grade)
{
    bool ok = false;
    const int g = grade.trimmed().toInt(&ok);
    return ok ? QVariant(QString::number(g)) : QVariant();
}

// Empty text stays empty text, never NULL, so the unique name index sees it.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

QString decodeFile(const QByteArray& bytes)
{
    QString text = textfile::decodeLine(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endRecord = [&] {
        record.append(field);
        if (record.size() > 1 || fieldStarted || !record.first().isEmpty())
            records.append(record);
        record.clear();
        field.clear();
        fieldStarted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != QLatin1Char('"'))
                field.append(c);
            else if (i + 1 < n && text[i + 1] == QLatin1Char('"'))
                field.append(text[++i]);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            record.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
        } else {
            field.append(c);
        }
    }
    if (!field.isEmpty() || !record.isEmpty() || fieldStarted)
        endRecord();
    return records;
}

Plan plan(Database& db, const QString& text)
{
    Plan result;
    const QList<QStringList> records = parseCsv(text);
    if (records.isEmpty()) {
        result.error = QStringLiteral("The file is empty.");
        return result;
    }
    QList<std::optional<Column>> columns;
    for (const QString& header : records.first())
        columns.append(columnOf(header));
    if (!columns.contains(Column::LastName) || !columns.contains(Column::FirstName)) {
        result.error = QStringLiteral("The first row must name the columns, with \"Last Name\" "
                                      "and \"First Name\" among them.");
        return result;
    }
    const Register reg(db);
    // Members the file already wrote, so a second row of one person is refused, not applied twice.
    QHash<qint64, int> takenMembers;
    // Names the rows so far add or rename a member to: names are unique in the register, so a
    // later row with them is the same person.
    QHash<QString, int> takenNames;
    QHash<QString, int> newIds;
    QSet<qint64> takenPlayers;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList& fields = records[r];
        const int line = int(r) + 1;
        auto refuse = [&](const QString& reason) {
            result.refused.append({line, displayName(fields, columns), reason});
        };
        ImportRow row;
        row.line = line;
        // Match first, so the row's columns land over what the member holds.
        QString uscfKey, last, first;
        for (qsizetype i = 0; i < fields.size() && i < columns.size(); ++i) {
            if (columns[i] == Column::UscfId)
                uscfKey = idKey(fields[i]);
            else if (columns[i] == Column::LastName)
                last = fields[i].trimmed();
            else if (columns[i] == Column::FirstName)
                first = fields[i].trimmed();
        }
        if (last.isEmpty()) {
            refuse(QStringLiteral("Last Name Required"));
            continue;
        }
        const QString names = nameKey(last, first);
        row.member = (!uscfKey.isEmpty() ? reg.byUscfId.value(uscfKey) : 0);
        if (row.member == 0)
            row.member = reg.byName.value(names);
        if (row.member != 0)
            fillFromRegister(db, row);
        bool ratingOk = true;
        for (qsizetype i = 0; i < fields.size() && i < columns.size(); ++i) {
            if (!columns[i])
                continue;
            if (*columns[i] == Column::Rating) {
                const QString value = fields[i].trimmed();
                if (value.isEmpty())
                    continue; // a blank rating keeps what is on record
                bool ok = false;
                const double rating = value.toDouble(&ok);
                // The reading takes "nan" and "inf" too; neither is a rating.
                ratingOk = ok && std::isfinite(rating);
                row.record.rating = rating;
            } else {
                setField(row, *columns[i], fields[i]);
            }
        }
        if (!ratingOk) {
            refuse(QStringLiteral("Rating Must Be A Number"));
            continue;
        }
        if (!row.record.zipCode.isEmpty() && !allDigits(row.record.zipCode)) {
            refuse(QStringLiteral("Zip Code Must be Numeric"));
            continue;
        }
        if (const QString problem = playerregister::checkTournamentFields(row.fields);
            !problem.isEmpty()) {
            refuse(problem);
            continue;
        }
        // The names as written: a short row leaves a matched member's other name as it is.
        const QString written = nameKey(row.record.lastName, row.record.firstName);
        // Matched by USCF ID under other names: the new names must not be another member's.
        const qint64 owner = reg.byName.value(written);
        if (row.member != 0 && owner != 0 && owner != row.member) {
            refuse(QStringLiteral("Another member has this name"));
            continue;
        }
        if (row.member != 0) {
            if (const int earlier =
                    std::max(takenMembers.value(row.member), takenNames.value(written))) {
                refuse(QStringLiteral("Same player as row %1").arg(earlier));
                continue;
            }
            takenMembers.insert(row.member, line);
            takenNames.insert(written, line);
            result.updates.append(row);
            continue;
        }
        const int earlier =
            std::max(takenNames.value(names), uscfKey.isEmpty() ? 0 : newIds.value(uscfKey));
        if (earlier) {
            refuse(QStringLiteral("Same player as row %1").arg(earlier));
            continue;
        }
        row.player = !uscfKey.isEmpty() ? reg.freeByUscfId.value(uscfKey) : 0;
        if (row.player == 0)
            row.player = reg.freeByName.value(names);
        if (row.player != 0 && takenPlayers.contains(row.player))
            row.player = 0;
        takenPlayers.insert(row.player);
        takenNames.insert(names, line);
        if (!uscfKey.isEmpty())
            newIds.insert(uscfKey, line);
        result.additions.append(row);
    }
    return result;
}

Plan planFile(Database& db, const QString& path)
{
    const std::optional<QByteArray> bytes = textfile::readBytes(path);
    if (!bytes) {
        Plan failed;
        failed.error = QStringLiteral("Cannot read %1.").arg(path);
        return failed;
    }
    return plan(db, decodeFile(*bytes));
}

void apply(Database& db, const Plan& plan)
{
    Transaction tx(db);
    const QDateTime now = QDateTime::currentDateTime();
    const QString shared = QStringLiteral(
        "\"Last Name\", \"First Name\", \"Address 1\", \"Address 2\", City, State, \"Zip Code\", "
        "Rating, \"Time Stamp\"");
    // Kept by mail, as a member added in the add window starts.
    Statement insert = db.prepare(QStringLiteral("INSERT INTO Ropers (%1, \"Middle Name\", "
                                                 "\"Contact Method\") VALUES (?1, ?2, ?3, ?4, ?5, "
                                                 "?6, ?7, ?8, ?9, '', 'M')")
                                      .arg(shared));
    Statement update = db.prepare(QStringLiteral("UPDATE Ropers SET (%1) = (?1, ?2, ?3, ?4, ?5, "
                                                 "?6, ?7, ?8, ?9) WHERE rowid = ?10")
                                      .arg(shared));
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
                       "Grade, %1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)")
            .arg(Database::quoted(maindatabase::playersKeyField())));
    Statement link = db.prepare(QStringLiteral("UPDATE Players SET %1 = ?1 WHERE rowid = ?2")
                                    .arg(Database::quoted(maindatabase::playersKeyField())));
    for (const ImportRow& row : plan.additions) {
        bind(insert, row.record);
        insert.run();
        const MemberRecord& r = row.record;
        const playerregister::TournamentFields& f = row.fields;
        if (row.player != 0) {
            // His Players row keeps its fees and the tournament fields the file leaves blank.
            const qint64 member = db.lastInsertRowId();
            link.reset();
            link.bind(1, member).bind(2, row.player);
            link.run();
            playerregister::TournamentFields own = row.fields;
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
            continue;
        }
        player.reset();
        player.bindAll({text(r.lastName), text(r.firstName), text(r.address1), text(r.address2),
                        text(r.city), text(r.state), text(r.zipCode), r.rating, text(f.uscfId),
                        text(f.school), text(f.team), gradeValue(f.grade), db.lastInsertRowId()});
        player.run();
    }
    for (const ImportRow& row : plan.updates) {
        bind(update, row.record);
        update.bind(10, row.member);
        update.run();
        playerregister::write(db, row.member, row.fields);
    }
    tx.commit();
}

QStringList summary(const Plan& plan)
{
    QStringList lines;
    auto name = [](const MemberRecord& r) {
        return r.firstName.isEmpty() ? r.lastName
                                     : QStringLiteral("%1 %2").arg(r.firstName, r.lastName);
    };
    for (const ImportRow& row : plan.additions)
        lines.append(QStringLiteral("Add: %1").arg(name(row.record)));
    for (const ImportRow& row : plan.updates)
        lines.append(QStringLiteral("Update: %1").arg(name(row.record)));
    for (const Refusal& r : plan.refused)
        lines.append(QStringLiteral("Refused (row %1): %2 - %3").arg(r.line).arg(r.name, r.reason));
    return lines;
}

} // namespace playerimport
