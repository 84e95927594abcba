#include "tournaments/preregistration.h"

#include "members/memberhandover.h"
#include "members/playerregister.h"
#include "pairing/tournamentdatabase.h"
#include "platform/settingsstore.h"
#include "shell/maindatabase.h"
#include "shell/programstate.h"
#include "shell/settings.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <utility>

namespace prereg {

namespace {

// The identifier's text read the way a number is read from text: its leading digits, with at most
// one point.
QString idFromText(const QString& stored)
{
    const QString text = stored.trimmed();
    // Most identifiers are plain digits: the number is the digits without leading zeros.
    if (!text.isEmpty() && text.size() <= 15 && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        })) {
        qsizetype first = 0;
        while (first < text.size() - 1 && text[first] == QLatin1Char('0'))
            ++first;
        return text.mid(first);
    }
    int end = 0;
    bool point = false;
    while (end < text.size() &&
           (text[end].isDigit() || (text[end] == QLatin1Char('.') && !point))) {
        point = point || text[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    if (!ok)
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString entryWithId(const QString& lastName, const QString& firstName, const QString& id)
{
    QString text;
    text.reserve(lastName.size() + firstName.size() + id.size() + 5);
    text.append(lastName).append(QLatin1String(", ")).append(firstName);
    text.append(QLatin1String(" [")).append(id).append(QLatin1Char(']'));
    return text;
}

} // namespace

QString idText(const QVariant& uscfId)
{
    return idFromText(uscfId.toString());
}

QString entryText(const QString& lastName, const QString& firstName, const QVariant& uscfId)
{
    return entryWithId(lastName, firstName, idText(uscfId));
}

EntryName parseEntry(const QString& entry)
{
    const qsizetype comma = entry.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {entry, {}};
    const qsizetype bracket = entry.indexOf(QLatin1Char('['), comma);
    QString first = entry.mid(comma + 1, bracket < 0 ? -1 : bracket - comma - 1);
    while (!first.isEmpty() && first.front() == QLatin1Char(' '))
        first.remove(0, 1);
    while (!first.isEmpty() && first.back() == QLatin1Char(' '))
        first.chop(1);
    return {entry.left(comma), first};
}

QString schoolCode(const QString& school)
{
    QString code;
    for (const QString& word : school.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        code += word.front().toUpper();
    return code;
}

QString schoolText(const QString& school)
{
    if (school.trimmed().isEmpty())
        return {};
    return schoolCode(school) + QStringLiteral(" - ") + school;
}

QString pairedRefusal(const QStringList& entries)
{
    return QStringLiteral("A round has been paired or played with %1, so %2 cannot be "
                          "unregistered:\n\n%3\n\nTo take a player out of the tournament, "
                          "withdraw him with \"Withdraw\" in the section screen (PAIRing).")
        .arg(entries.size() == 1 ? QStringLiteral("this player") : QStringLiteral("these players"),
             entries.size() == 1 ? QStringLiteral("he") : QStringLiteral("they"),
             entries.join(u'\n'));
}

QString feeFlagCaption(bool on)
{
    return on ? QStringLiteral("Mark As:  FEE PAID") : QStringLiteral("Mark As:  NOT PAID");
}

void switchFeeFlag(ProgramState& state, SettingsStore& settings)
{
    state.feeFlag = !state.feeFlag;
    settings.write(QStringLiteral("FeeFlag"), settings::flagText(state.feeFlag));
}

} // namespace prereg

namespace {

// The text case-folded, and whether it is plain ASCII. ASCII is folded here in one pass: it is
// nearly every name, and the lists fill with thousands of them.
QString folded(const QString& text, bool& ascii)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            return text.toCaseFolded();
        }
        *to++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    }
    ascii = true;
    return out;
}

// The order of text keys. Plain ASCII texts differ only in letters without regard to case, so
// their folded texts, made once per entry, spare long sorts the full comparison.
bool alphabeticalOrder(const PreRegEntry& a, const PreRegEntry& b)
{
    if (a.ascii && b.ascii)
        return a.folded < b.folded;
    return compareText(a.text, b.text) < 0;
}

PreRegEntry makeEntry(const QString& last, const QString& first, QString id)
{
    PreRegEntry e;
    e.text = prereg::entryWithId(last, first, id);
    e.lastName = last;
    e.firstName = first;
    e.id = std::move(id);
    e.folded = folded(e.text, e.ascii);
    return e;
}

// The entry of a row whose columns `first` to `first + 2` are the last name, the first name and
// the identifier as stored.
PreRegEntry entryOfRow(const Statement& row, int first)
{
    return makeEntry(row.text(first), row.text(first + 1), prereg::idFromText(row.text(first + 2)));
}

QVariant wholeOrNull(const QVariant& value)
{
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

const QString kFullInsert = QStringLiteral(
    "INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, "
    "TPlayerRating, TSchool, TTeam, TGrade, TTotalScore, TStartingRank, TCurrentRound, TSection, "
    "TFeePaid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, 0, 0, 0, ?8)");
const QString kShortInsert = QStringLiteral(
    "INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, "
    "TPlayerRating, TTotalScore, TStartingRank, TFeePaid) VALUES (?1, ?2, ?3, ?4, 0, 0, ?8)");

} // namespace

namespace prereg {

PreRegEntry listEntry(const QString& lastName, const QString& firstName, const QVariant& uscfId)
{
    return makeEntry(lastName, firstName, idText(uscfId));
}

bool listsBefore(const PreRegEntry& a, const PreRegEntry& b)
{
    return alphabeticalOrder(a, b);
}

QList<int> listOrder(QList<int> rows, qsizetype size)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([size](int r) { return r < 0 || r >= size; });
    return rows;
}

QList<PreRegEntry> takeRows(QList<PreRegEntry>& source, const QList<int>& rows)
{
    QList<PreRegEntry> kept;
    QList<PreRegEntry> taken;
    kept.reserve(source.size() - rows.size());
    taken.reserve(rows.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (next < rows.size() && rows[next] == i) {
            taken.append(std::move(source[i]));
            ++next;
        } else {
            kept.append(std::move(source[i]));
        }
    }
    source = std::move(kept);
    return taken;
}

void mergeInto(QList<PreRegEntry>& target, QList<PreRegEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), alphabeticalOrder);
    QList<PreRegEntry> merged;
    merged.reserve(target.size() + entries.size());
    std::merge(std::make_move_iterator(target.begin()), std::make_move_iterator(target.end()),
               std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()),
               std::back_inserter(merged), alphabeticalOrder);
    target = std::move(merged);
}

qint64 findPlayer(Database& main, const QString& lastName, const QString& firstName,
                  const QString& id)
{
    Statement find = main.prepare(
        QStringLiteral("SELECT rowid, USCFID FROM Players WHERE \"Last Name\" = ?1 AND "
                       "\"First Name\" = ?2 ORDER BY rowid"));
    find.bind(1, lastName).bind(2, firstName);
    qint64 first = 0;
    while (find.step()) {
        if (idText(find.value(1)) == id)
            return find.integer(0);
        if (first == 0)
            first = find.integer(0);
    }
    return first;
}

void handOver(Database& main, const PreRegEntry& entry, MemberHandover& h)
{
    h.lastName = entry.lastName;
    h.firstName = entry.firstName;
    h.recordId = 0;
    const qint64 player = entry.playerKey
                              ? entry.playerKey
                              : findPlayer(main, entry.lastName, entry.firstName, entry.id);
    const qint64 member = player ? playerregister::adoptPlayer(main, player) : 0;
    if (member == 0)
        return; // the update window looks the names up
    Statement names = main.prepare(
        QStringLiteral("SELECT \"Last Name\", \"First Name\" FROM Ropers WHERE rowid = ?1"));
    names.bind(1, member);
    if (names.step()) {
        h.lastName = names.text(0);
        h.firstName = names.text(1);
        h.recordId = member;
    }
}

} // namespace prereg

PreRegistration::PreRegistration(const QString& mainDatabasePath,
                                 const QString& tournamentDatabasePath)
    : main_(maindatabase::open(mainDatabasePath)),
      tournament_(tournamentdatabase::open(tournamentDatabasePath))
{
}

void PreRegistration::load()
{
    QList<PreRegEntry> lists[3];
    QHash<QString, qsizetype> registered[2]; // folded entry text -> first row of that list
    Statement rows = tournament_.prepare(
        QStringLiteral("SELECT rowid, TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, TFeePaid "
                       "FROM \"Player Records\" ORDER BY rowid"));
    while (rows.step()) {
        PreRegEntry e = entryOfRow(rows, 1);
        e.recordKey = rows.integer(0);
        const int list = rows.text(4).trimmed() == QLatin1String("Y") ? 2 : 1;
        registered[list - 1].insert(e.folded, lists[list].size());
        lists[list].append(std::move(e));
    }
    Statement members = main_.prepare(QStringLiteral(
        "SELECT rowid, \"Last Name\", \"First Name\", USCFID FROM Players ORDER BY rowid"));
    while (members.step()) {
        PreRegEntry e = entryOfRow(members, 1);
        e.playerKey = members.integer(0);
        bool listed = false;
        for (int i = 0; i < 2; ++i) {
            const auto found = registered[i].constFind(e.folded);
            if (found == registered[i].cend())
                continue;
            listed = true;
            qint64& key = lists[i + 1][*found].playerKey;
            if (key == 0)
                key = e.playerKey;
        }
        if (!listed)
            lists[0].append(std::move(e));
    }
    for (QList<PreRegEntry>& list : lists)
        std::stable_sort(list.begin(), list.end(), alphabeticalOrder);
    for (int i = 0; i < 3; ++i)
        lists_[i] = std::move(lists[i]);
}

qint64 PreRegistration::findPlayer(const QString& lastName, const QString& firstName,
                                   const QString& id)
{
    return prereg::findPlayer(main_, lastName, firstName, id);
}

int PreRegistration::registerMembers(QList<int> rows, bool feePaid, Registration kind)
{
    QList<PreRegEntry>& left = at(List::NonRegistered);
    rows = prereg::listOrder(std::move(rows), left.size());
    Statement member = main_.prepare(
        QStringLiteral("SELECT \"Last Name\", \"First Name\", USCFID, Rating, School, Team, Grade "
                       "FROM Players WHERE rowid = ?1"));
    Statement insert = tournament_.prepare(kind == Registration::Full ? kFullInsert : kShortInsert);
    QList<int> done;
    QList<PreRegEntry> moved;
    // One read lock on the register for the whole move rather than one per member.
    Transaction reading(main_);
    Transaction tx(tournament_);
    for (int row : rows) {
        const PreRegEntry& e = left[row];
        const qint64 key = e.playerKey ? e.playerKey : findPlayer(e.lastName, e.firstName, e.id);
        member.reset();
        member.bind(1, key);
        if (key == 0 || !member.step())
            continue; // deleted since the list was filled
        insert.reset();
        insert.bind(1, member.text(0)).bind(2, member.text(1)).bind(3, member.value(2));
        insert.bind(4, member.value(3)).bind(5, prereg::schoolText(member.text(4)));
        insert.bind(6, member.text(5)).bind(7, wholeOrNull(member.value(6)));
        insert.bind(8, feePaid ? QStringLiteral("Y") : QStringLiteral("N"));
        insert.run();
        PreRegEntry r = entryOfRow(member, 0);
        r.playerKey = key;
        r.recordKey = tournament_.lastInsertRowId();
        moved.append(std::move(r));
        done.append(row);
    }
    tx.commit();
    reading.commit();
    takeRows(List::NonRegistered, done);
    merge(feePaid ? List::Paid : List::NonPaid, std::move(moved));
    return int(done.size());
}

int PreRegistration::unregister(List from, QList<int> rows, QStringList* refused)
{
    if (from == List::NonRegistered)
        return 0;
    rows = prereg::listOrder(std::move(rows), list(from).size());
    Statement remove =
        tournament_.prepare(QStringLiteral("DELETE FROM \"Player Records\" WHERE rowid = ?1"));
    Transaction tx(tournament_);
    const QList<int> asked = std::exchange(rows, {});
    for (int row : asked) {
        if (tournamentdatabase::pairedOrPlayed(tournament_, list(from)[row].recordKey)) {
            if (refused)
                refused->append(list(from)[row].text);
            continue;
        }
        rows.append(row);
    }
    for (int row : rows) {
        remove.reset();
        remove.bind(1, list(from)[row].recordKey);
        remove.run();
    }
    tx.commit();
    QList<PreRegEntry> moved = takeRows(from, rows);
    for (PreRegEntry& e : moved)
        e.recordKey = 0;
    merge(List::NonRegistered, std::move(moved));
    return int(rows.size());
}

int PreRegistration::markPaid(QList<int> rows, bool paid)
{
    const List from = paid ? List::NonPaid : List::Paid;
    rows = prereg::listOrder(std::move(rows), list(from).size());
    Statement update = tournament_.prepare(
        QStringLiteral("UPDATE \"Player Records\" SET TFeePaid = ?1 WHERE rowid = ?2"));
    Transaction tx(tournament_);
    for (int row : rows) {
        update.reset();
        update.bind(1, paid ? QStringLiteral("Y") : QStringLiteral("N"));
        update.bind(2, list(from)[row].recordKey);
        update.run();
    }
    tx.commit();
    merge(paid ? List::Paid : List::NonPaid, takeRows(from, rows));
    return int(rows.size());
}

QList<PreRegEntry> PreRegistration::takeRows(List which, QList<int>& rows)
{
    return prereg::takeRows(at(which), rows);
}

void PreRegistration::merge(List into, QList<PreRegEntry> entries)
{
    prereg::mergeInto(at(into), std::move(entries));
}
