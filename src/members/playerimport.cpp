#include "members/playerimport.h"

#include "members/rostercolumns.h"
#include "shell/maindatabase.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace playerimport {
namespace {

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

// What the rows of the file have taken is remembered by 128 bits of each key rather than the key
// itself: a roster of a million rows would otherwise hold a second copy of every name.
struct Taken {
    size_t a = 0;
    size_t b = 0;
    bool operator==(const Taken&) const = default;
};

size_t qHash(const Taken& key, size_t seed = 0)
{
    return key.a ^ seed;
}

Taken taken(const QString& key)
{
    return {::qHash(key, size_t(0x9e3779b97f4a7c15u)), ::qHash(key, size_t(0xc2b2ae3d27d4eb4fu))};
}

// The register as the plan needs it: members by names and by USCF ID.
struct Register {
    QHash<QString, qint64> byName;
    QHash<QString, qint64> byUscfId;
    // Players rows an installation brought without a member, so a new member takes his row
    // instead of leaving a second one listed.
    QHash<QString, qint64> freeByName;
    QHash<QString, qint64> freeByUscfId;
    bool keepsRatingMarks = false;

    explicit Register(Database& db)
    {
        keepsRatingMarks = db.fieldNames(QStringLiteral("Players"))
                               .contains(ratingMarkField(), Qt::CaseInsensitive);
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
void fillFromRegister(Database& db, const Register& reg, qint64 member, ImportRow::Values& values)
{
    Statement st = db.prepare(QStringLiteral(
        "SELECT \"Last Name\", \"First Name\", \"Address 1\", \"Address 2\", City, State, "
        "\"Zip Code\", Rating FROM Ropers WHERE rowid = ?1"));
    st.bind(1, member);
    if (!st.step())
        return;
    MemberRecord& r = values.record;
    r.lastName = st.text(0);
    r.firstName = st.text(1);
    r.address1 = st.text(2);
    r.address2 = st.text(3);
    r.city = st.text(4);
    r.state = st.text(5);
    r.zipCode = st.text(6);
    r.rating = st.isNull(7) ? QVariant() : QVariant(st.real(7));
    if (const auto own = playerregister::tournamentFields(db, member))
        values.fields = *own;
    if (reg.keepsRatingMarks)
        values.ratingMark = db.scalar(QStringLiteral("SELECT %1 FROM Players WHERE %2 = ?1")
                                          .arg(Database::quoted(ratingMarkField()),
                                               Database::quoted(maindatabase::playersKeyField())),
                                      {member})
                                .toString();
}

// A text of the file as the confirmation list can show it: control characters made visible and
// a name of millions of characters cut short.
QString shown(const QString& text)
{
    constexpr qsizetype kLongest = 40;
    QString out = text.left(kLongest + 1);
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control)
            c = QChar(QChar::ReplacementCharacter);
    if (out.size() > kLongest) {
        out.truncate(kLongest);
        out.append(QStringLiteral("..."));
    }
    return out;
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
    return shown(
        QStringList({first, last}).filter(QRegularExpression(QStringLiteral("."))).join(' '));
}

QString summaryName(const MemberRecord& r)
{
    return r.firstName.isEmpty() ? r.lastName
                                 : QStringLiteral("%1 %2").arg(r.firstName, r.lastName);
}

} // namespace

namespace {

// Builds the plan row by row.
class Planner {
public:
    Planner(Database& db, Plan& plan, const QStringList& header) : db_(db), plan_(plan), reg_(db)
    {
        for (const QString& name : header)
            columns_.append(columnOf(name));
    }

    bool hasNames() const
    {
        return columns_.contains(Column::LastName) && columns_.contains(Column::FirstName);
    }

    void take(const CsvRecord& record);

private:
    void refuse(const CsvRecord& record, const QString& reason)
    {
        plan_.refused.append(
            {record.row, displayName(record.fields, columns_), reason, record.windows1252});
    }
    // Why the row cannot be read into a member; empty when it can. Reads its columns over what
    // the member holds.
    QString read(const CsvRecord& record, ImportRow::Values& values) const;
    void addOrUpdate(const CsvRecord& record, ImportRow& row, const ImportRow::Values& values,
                     const QString& uscfKey, const QString& names);

    Database& db_;
    Plan& plan_;
    const Register reg_;
    QList<std::optional<Column>> columns_;
    // Members the file already wrote, so a second row of one person is refused, not applied
    // twice.
    QHash<qint64, int> takenMembers_;
    // Names the rows so far add or rename a member to: names are unique in the register, so a
    // later row with them is the same person.
    QHash<Taken, int> takenNames_;
    QHash<Taken, int> newIds_;
    QSet<qint64> takenPlayers_;
};

QString Planner::read(const CsvRecord& record, ImportRow::Values& values) const
{
    const QStringList& fields = record.fields;
    bool ratingOk = true;
    for (qsizetype i = 0; i < fields.size() && i < columns_.size(); ++i) {
        if (!columns_[i])
            continue;
        const QString value = fields[i].trimmed();
        if (*columns_[i] == Column::Rating) {
            if (value.isEmpty())
                continue; // a blank rating keeps what is on record
            const std::optional<RatingText> rating = readRating(value);
            ratingOk = ratingOk && rating;
            if (rating) {
                values.record.rating = rating->rating;
                values.ratingMark = rating->mark;
            }
            continue;
        }
        if (*columns_[i] == Column::Grade && playerregister::isKindergarten(value)) {
            setField(values, *columns_[i], playerregister::kindergarten());
            continue;
        }
        if (const QString problem = fieldProblem(*columns_[i], value); !problem.isEmpty())
            return problem;
        setField(values, *columns_[i], value);
    }
    if (!ratingOk)
        return QStringLiteral("Rating Must Be A Number");
    return playerregister::checkTournamentFields(values.fields);
}

void Planner::take(const CsvRecord& record)
{
    if (record.unclosedQuote) {
        refuse(record, QStringLiteral("Quote Not Closed"));
        return;
    }
    if (record.tooLong) {
        refuse(record, QStringLiteral("Row Too Long"));
        return;
    }
    ImportRow row;
    row.line = record.row;
    row.windows1252 = record.windows1252;
    // Match first, so the row's columns land over what the member holds.
    QString uscfKey, last, first;
    for (qsizetype i = 0; i < record.fields.size() && i < columns_.size(); ++i) {
        if (columns_[i] == Column::UscfId)
            uscfKey = idKey(record.fields[i]);
        else if (columns_[i] == Column::LastName)
            last = record.fields[i].trimmed();
        else if (columns_[i] == Column::FirstName)
            first = record.fields[i].trimmed();
    }
    if (last.isEmpty()) {
        refuse(record, QStringLiteral("Last Name Required"));
        return;
    }
    const QString names = nameKey(last, first);
    row.member = (!uscfKey.isEmpty() ? reg_.byUscfId.value(uscfKey) : 0);
    if (row.member == 0)
        row.member = reg_.byName.value(names);
    ImportRow::Values values;
    if (row.member != 0)
        fillFromRegister(db_, reg_, row.member, values);
    if (const QString problem = read(record, values); !problem.isEmpty()) {
        refuse(record, problem);
        return;
    }
    addOrUpdate(record, row, values, uscfKey, names);
}

void Planner::addOrUpdate(const CsvRecord& record, ImportRow& row, const ImportRow::Values& values,
                          const QString& uscfKey, const QString& names)
{
    // The names as written: a short row leaves a matched member's other name as it is.
    const QString writtenNames = nameKey(values.record.lastName, values.record.firstName);
    const Taken written = taken(writtenNames);
    // Matched by USCF ID under other names: the new names must not be another member's.
    const qint64 owner = reg_.byName.value(writtenNames);
    if (row.member != 0 && owner != 0 && owner != row.member) {
        refuse(record, QStringLiteral("Another member has this name"));
        return;
    }
    if (row.member != 0) {
        if (const int earlier =
                std::max(takenMembers_.value(row.member), takenNames_.value(written))) {
            refuse(record, QStringLiteral("Same player as row %1").arg(earlier));
            return;
        }
        takenMembers_.insert(row.member, row.line);
        takenNames_.insert(written, row.line);
        row.setValues(values);
        plan_.updates.append(std::move(row));
        return;
    }
    const Taken name = taken(names);
    const Taken id = taken(uscfKey);
    const int earlier =
        std::max(takenNames_.value(name), uscfKey.isEmpty() ? 0 : newIds_.value(id));
    if (earlier) {
        refuse(record, QStringLiteral("Same player as row %1").arg(earlier));
        return;
    }
    row.player = !uscfKey.isEmpty() ? reg_.freeByUscfId.value(uscfKey) : 0;
    if (row.player == 0)
        row.player = reg_.freeByName.value(names);
    if (row.player != 0 && takenPlayers_.contains(row.player))
        row.player = 0;
    takenPlayers_.insert(row.player);
    takenNames_.insert(name, row.line);
    if (!uscfKey.isEmpty())
        newIds_.insert(id, row.line);
    row.setValues(values);
    plan_.additions.append(std::move(row));
}

QString readError()
{
    return QStringLiteral("The file cannot be read to its end.");
}

} // namespace

Plan plan(Database& db, QIODevice& in, Progress* progress)
{
    Plan result;
    if (progress)
        progress->begin(QStringLiteral("Reading the players..."), in.size());
    CsvReader reader(in);
    CsvRecord record;
    if (!reader.next(record)) {
        result.error = reader.failed() ? readError() : QStringLiteral("The file is empty.");
        return result;
    }
    Planner planner(db, result, record.fields);
    if (!planner.hasNames()) {
        result.error = QStringLiteral("The first row must name the columns, with \"Last Name\" "
                                      "and \"First Name\" among them.");
        return result;
    }
    while (reader.next(record)) {
        planner.take(record);
        if (progress && record.row % kProgressEvery == 0 && !progress->advance(reader.position()))
            return Plan{{}, true, {}, {}, {}};
    }
    if (reader.failed())
        return Plan{readError(), false, {}, {}, {}};
    return result;
}

Plan plan(Database& db, const QString& text, Progress* progress)
{
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return plan(db, buffer, progress);
}

Plan planFile(Database& db, const QString& path, Progress* progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Plan failed;
        failed.error = QStringLiteral("Cannot read %1.").arg(path);
        return failed;
    }
    Plan result = plan(db, file, progress);
    if (result.error == readError())
        result.error = QStringLiteral("Cannot read %1.").arg(path);
    return result;
}

namespace {

// The heading over the refused rows and the rows themselves.
qsizetype refusedLines(const Plan& plan)
{
    return plan.refused.isEmpty() ? 0 : plan.refused.size() + 1;
}

QString counted(qsizetype n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

qsizetype summarySize(const Plan& plan)
{
    return refusedLines(plan) + plan.additions.size() + plan.updates.size();
}

QString summaryLine(const Plan& plan, qsizetype index)
{
    const QString marked = QStringLiteral("%1 (read as Windows-1252)");
    auto mark = [&](const QString& line, bool windows1252) {
        return windows1252 ? marked.arg(line) : line;
    };
    // The refused rows first: in a roster of thousands they are what needs the eye.
    if (index == 0 && !plan.refused.isEmpty())
        return counted(plan.refused.size(), "Row Refused:", "Rows Refused:");
    if (index < refusedLines(plan)) {
        const Refusal& r = plan.refused[index - 1];
        return mark(QStringLiteral("Refused (row %1): %2 - %3").arg(r.line).arg(r.name, r.reason),
                    r.windows1252);
    }
    index -= refusedLines(plan);
    if (index < plan.additions.size()) {
        const ImportRow& row = plan.additions[index];
        return mark(QStringLiteral("Add: %1").arg(summaryName(row.values().record)),
                    row.windows1252);
    }
    index -= plan.additions.size();
    if (index < plan.updates.size()) {
        const ImportRow& row = plan.updates[index];
        return mark(QStringLiteral("Update: %1").arg(summaryName(row.values().record)),
                    row.windows1252);
    }
    return {};
}

QStringList summary(const Plan& plan)
{
    QStringList lines;
    const qsizetype n = summarySize(plan);
    lines.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        lines.append(summaryLine(plan, i));
    return lines;
}

QString doneMessage(const Plan& plan)
{
    QString text = counted(plan.additions.size(), "Player Added", "Players Added");
    if (!plan.updates.isEmpty())
        text += u'\n' + counted(plan.updates.size(), "Player Updated", "Players Updated");
    return text;
}

std::optional<RatingText> readRating(const QString& text)
{
    // A provisional rating carries a "P", with the games it rests on or without.
    static const QRegularExpression provisional(QStringLiteral("^(.*\\d)\\s*[Pp](\\d{0,3})$"));
    RatingText out;
    QString number = text.trimmed();
    if (const QRegularExpressionMatch m = provisional.match(number); m.hasMatch()) {
        number = m.captured(1);
        out.mark = QStringLiteral("P") + m.captured(2);
    }
    bool ok = false;
    out.rating = number.toDouble(&ok);
    // The reading takes "nan" and "inf" too; neither is a rating.
    if (!ok || !std::isfinite(out.rating))
        return std::nullopt;
    return out;
}

} // namespace playerimport
