/*
 * Builds and orders the entries of the pre-registration lists and loads them from the main and
 * tournament databases. Identifiers are normalised into a short text ("0042" becomes "42"). Each
 * entry is one "last, first [id]" string with its name lengths, and case is ignored by folding
 * ASCII letters on the fly and keeping a case-folded copy only for other text. load sorts
 * registered records into paid and non-paid lists, then walks the Players table, hiding members
 * whose folded entry equals a registered one and listing the rest as non-registered; sortList,
 * listOrder, takeRows and mergeInto keep every list sorted while moves take rows out and merge
 * them in.
 */
#include "tournaments/preregistration.h"

#include "members/playerregister.h"
#include "platform/settingsstore.h"
#include "shell/maindatabase.h"
#include "shell/programstate.h"
#include "shell/settings.h"
#include "shell/state/memberhandover.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace prereg {

namespace {

// Most identifiers are plain digits (at most 15, blanks around them): the number is the digits
// without leading zeros. Empty when the identifier is anything else.
QByteArrayView plainDigits(QByteArrayView stored)
{
    // Example: " 00123 " gives "123" and "000" gives "0", because the loop stops before the last
    // character so an all-zero identifier keeps one zero. "12a", blanks only, or 16 digits give
    // the empty view.
    const QByteArrayView text = stored.trimmed();
    if (text.isEmpty() || text.size() > 15 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    qsizetype first = 0;
    while (first < text.size() - 1 && text[first] == '0')
        ++first;
    return text.sliced(first);
}

// The identifier's text read the way a number is read from text: its leading digits, with at most
// one point.
QString idFromText(const QString& stored)
{
    const QString text = stored.trimmed();
    // Plain digit identifiers take the quick path; text longer than 15 characters, or with
    // anything but digits, is read as a number instead.
    if (text.size() <= 15) {
        const QByteArray latin = text.toLatin1();
        if (const QByteArrayView digits = plainDigits(latin); !digits.isEmpty())
            return QString::fromLatin1(digits);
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
    // Five extra characters: ", ", " [" and "]".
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
    // With no comma the whole text is the last name and the first name is empty. The bracket is
    // looked for only after the comma, and the last name is taken as it stands, untrimmed.
    // Example: "Doe, Jane [42]" gives "Doe" and "Jane".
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
    // Empty parts are skipped, so runs of blanks give no empty words and front() is never called
    // on an empty word.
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
    // The wording follows the count: one entry reads "this player" and "he", more read "these
    // players" and "they"; the entries follow one per line.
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
    // The flag is flipped in the program state before it is written, so the store always gets the
    // new value.
    state.feeFlag = !state.feeFlag;
    settings.write(QStringLiteral("FeeFlag"), settings::flagText(state.feeFlag));
}

} // namespace prereg

namespace {

char16_t foldedAscii(QChar c)
{
    const char16_t u = c.unicode();
    // Only A to Z are lowered, by adding the 32 between 'A' and 'a'; every other code unit comes
    // back unchanged.
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// Whether the text is plain ASCII, and the folded text when it is not. ASCII (nearly every name)
// is folded letter by letter where it is compared, sparing thousands of folded copies.
void fold(PreRegEntry& e)
{
    e.ascii =
        std::all_of(e.text.cbegin(), e.text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // A full case fold can change the length of non-ASCII text, which is why foldedSize and
    // foldedAt pick the representation per entry.
    e.folded = e.ascii ? QString() : e.text.toCaseFolded();
}

qsizetype foldedSize(const PreRegEntry& e)
{
    return e.ascii ? e.text.size() : e.folded.size();
}

char16_t foldedAt(const PreRegEntry& e, qsizetype i)
{
    return e.ascii ? foldedAscii(e.text[i]) : e.folded[i].unicode();
}

int compareFolded(const PreRegEntry& a, const PreRegEntry& b)
{
    // Both sides are compared as folded code units; folding ASCII letter by letter gives the same
    // units a full case fold would, so an ASCII and a non-ASCII entry still compare consistently.
    // For two ASCII texts the identical prefix is skipped with a raw comparison first.
    const qsizetype n = std::min(foldedSize(a), foldedSize(b));
    if (a.ascii && b.ascii) {
        const QChar* x = a.text.constData();
        const QChar* y = b.text.constData();
        qsizetype i = 0;
        while (i < n && x[i] == y[i])
            ++i;
        for (; i < n; ++i) {
            const char16_t u = foldedAscii(x[i]);
            const char16_t v = foldedAscii(y[i]);
            if (u != v)
                return u < v ? -1 : 1;
        }
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = foldedAt(a, i);
            const char16_t v = foldedAt(b, i);
            if (u != v)
                return u < v ? -1 : 1;
        }
    }
    // When one folded text is a prefix of the other, the shorter sorts first. Example: "DOE, Jane
    // [5]" and "Doe, Jane [5]" compare equal.
    return foldedSize(a) < foldedSize(b) ? -1 : (foldedSize(a) > foldedSize(b) ? 1 : 0);
}

// An entry as the key of members with the same entry in any case.
struct FoldedKey {
    const PreRegEntry* entry;
    // Keys differing only in case are one key; the entry pointed to must outlive the key.
    friend bool operator==(FoldedKey a, FoldedKey b)
    {
        return compareFolded(*a.entry, *b.entry) == 0;
    }
};

size_t qHash(FoldedKey key, size_t seed) noexcept
{
    const PreRegEntry& e = *key.entry;
    // Hashes the same folded code units that compareFolded compares, XORing each in and
    // multiplying the running value, so keys equal under compareFolded always hash alike.
    size_t h = seed ^ 14695981039346656037ULL;
    if (e.ascii) {
        for (const QChar c : e.text)
            h = (h ^ foldedAscii(c)) * 1099511628211ULL;
    } else {
        for (const QChar c : e.folded)
            h = (h ^ c.unicode()) * 1099511628211ULL;
    }
    return h;
}

// The order of text keys. Plain ASCII texts differ only in letters without regard to case, so
// comparing them folded spares long sorts the full comparison.
bool alphabeticalOrder(const PreRegEntry& a, const PreRegEntry& b)
{
    // Two ASCII entries are ordered by folded comparison; once either holds other text,
    // compareText on the raw texts decides. sortList and mergeInto both use this order.
    if (a.ascii && b.ascii)
        return compareFolded(a, b) < 0;
    return compareText(a.text, b.text) < 0;
}

PreRegEntry makeEntry(const QString& last, const QString& first, const QString& id)
{
    // The name lengths let lastName, firstName and id slice the one text back, even when a name
    // holds a comma or a bracket.
    PreRegEntry e;
    e.text = prereg::entryWithId(last, first, id);
    e.lastNameSize = int(last.size());
    e.firstNameSize = int(first.size());
    fold(e);
    return e;
}

// Fills the entry from a row whose columns `first` to `first + 2` are the last name, the first
// name and the identifier as stored, decoded straight into the entry's one string. The string is
// reused when the entry holds it alone, so a row read only to be looked up costs no allocation.
void readRow(const Statement& row, int first, PreRegEntry& e)
{
    const QByteArrayView last = row.utf8(first);
    const QByteArrayView given = row.utf8(first + 1);
    const QByteArrayView stored = row.utf8(first + 2);
    // Plain digits are copied byte by byte; any other identifier goes through idFromText on its
    // decoded text, which never returns empty, so exactly one of digits and otherId is non-empty.
    const QByteArrayView digits = prereg::plainDigits(stored);
    const QString otherId =
        digits.isEmpty() ? prereg::idFromText(QString::fromUtf8(stored)) : QString();
    // Each column on its own, as QString::fromUtf8 reads it (a leading byte-order mark dropped).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The keys are cleared because the entry may carry them over from the previous row.
    e.playerKey = 0;
    e.recordKey = 0;
    // Each UTF-8 byte decodes to at most one UTF-16 unit, so the byte counts plus five separators
    // bound the text, which is cut to its real length afterwards. Example: "Doe", "Jane", " 0042"
    // size it to 3 + 4 + 2 + 0 + 5 = 14, exactly "Doe, Jane [42]".
    e.text.resize(last.size() + given.size() + digits.size() + otherId.size() + 5);
    QChar* const start = e.text.data();
    QChar* to = utf8.appendToBuffer(start, last);
    // Name lengths are counted in decoded units, the units lastName and firstName slice by.
    e.lastNameSize = int(to - start);
    *to++ = QLatin1Char(',');
    *to++ = QLatin1Char(' ');
    QChar* const givenStart = to;
    to = utf8.appendToBuffer(to, given);
    e.firstNameSize = int(to - givenStart);
    *to++ = QLatin1Char(' ');
    *to++ = QLatin1Char('[');
    for (const char c : digits)
        *to++ = QLatin1Char(c);
    to = std::copy(otherId.cbegin(), otherId.cend(), to);
    *to++ = QLatin1Char(']');
    e.text.truncate(to - start);
    fold(e);
}

} // namespace

namespace prereg {

PreRegEntry rowEntry(const Statement& row, int first)
{
    PreRegEntry e;
    readRow(row, first, e);
    return e;
}

PreRegEntry listEntry(const QString& lastName, const QString& firstName, const QVariant& uscfId)
{
    return makeEntry(lastName, firstName, idText(uscfId));
}

void sortList(QList<PreRegEntry>& list)
{
    // A register entered or imported in name order needs no sorting.
    if (std::is_sorted(list.cbegin(), list.cend(), alphabeticalOrder))
        return;
    // The order is found over pointers so that each entry moves once.
    std::vector<PreRegEntry*> order;
    order.reserve(size_t(list.size()));
    for (PreRegEntry& e : list)
        order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const PreRegEntry* a, const PreRegEntry* b) {
        return alphabeticalOrder(*a, *b);
    });
    QList<PreRegEntry> sorted;
    sorted.reserve(list.size());
    for (PreRegEntry* e : order)
        sorted.append(std::move(*e));
    list = std::move(sorted);
}

QList<int> listOrder(QList<int> rows, qsizetype size)
{
    // Example: rows 5, 2, 2, -1, 9 over a list of 6 give 2, 5.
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
    // The rows must be ascending and unique, as listOrder gives them, because the cursor next only
    // advances on a match. Example: five entries with rows 1, 3 take entries 1 and 3 and keep 0,
    // 2, 4.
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
    // The target must already be in alphabeticalOrder; the new entries are sorted first so both
    // ranges suit std::merge, which places entries already in the list before equal new ones.
    sortList(entries);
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
    // Example: rows 10 (ID 5) and 12 (ID 7) named Doe, Jane give 12 for id "7"; for id "9" no ID
    // matches and the first row, 10, comes back.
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
    // The entry's names and a zero record are set first, so a failed lookup still hands over the
    // names shown in the list.
    h.lastName = entry.lastName();
    h.firstName = entry.firstName();
    h.recordId = 0;
    // A key stored at load or registration spares the lookup by names.
    const qint64 player = entry.playerKey
                              ? entry.playerKey
                              : findPlayer(main, entry.lastName(), entry.firstName(), entry.id());
    const qint64 member = player ? playerregister::adoptPlayer(main, player) : 0;
    if (member == 0)
        return; // the update window looks the names up
    Statement names = main.prepare(
        QStringLiteral("SELECT \"Last Name\", \"First Name\" FROM Ropers WHERE rowid = ?1"));
    names.bind(1, member);
    // Without a Ropers row for the member, the entry's names stay and recordId stays 0.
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
    // Everything is built in locals and moved into lists_ only at the end, so a database error
    // thrown while reading leaves the previous lists in place.
    QList<PreRegEntry> lists[3];
    Statement rows = playerrecords::registered(tournament_, playerrecords::Mark::FeePaid);
    while (rows.step()) {
        PreRegEntry e = prereg::rowEntry(rows, 1);
        e.recordKey = rows.integer(0);
        // Column 0 is the record's row, columns 1 to 3 the names and identifier, column 4 the fee
        // mark; only a trimmed "Y" counts as paid, anything else lands in the non-paid list.
        lists[rows.utf8(4).trimmed() == "Y" ? 2 : 1].append(std::move(e));
    }
    // Where each entry stands in either right-hand list.
    QHash<FoldedKey, qsizetype> registered[2];
    for (int i = 0; i < 2; ++i) {
        registered[i].reserve(lists[i + 1].size());
        for (qsizetype row = 0; row < lists[i + 1].size(); ++row)
            registered[i].emplace(FoldedKey{&lists[i + 1][row]}, row);
    }
    Statement members = main_.prepare(QStringLiteral(
        "SELECT rowid, \"Last Name\", \"First Name\", USCFID FROM Players ORDER BY rowid"));
    // One entry is reused across rows so readRow can decode into its string without allocating, as
    // long as it has not been moved out.
    PreRegEntry e;
    while (members.step()) {
        readRow(members, 1, e);
        e.playerKey = members.integer(0);
        bool listed = false;
        // A member is looked up in both right-hand lists. Players is read by rowid, so the lowest
        // matching rowid becomes a registered entry's playerKey, and each member whose entry
        // equals a registered one is kept out of the non-registered list.
        for (int i = 0; i < 2; ++i) {
            const auto found = registered[i].constFind(FoldedKey{&e});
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
    // The hashes are cleared before sorting because sorting moves the entries their keys point to.
    registered[0].clear();
    registered[1].clear();
    for (QList<PreRegEntry>& list : lists)
        prereg::sortList(list);
    for (int i = 0; i < 3; ++i)
        lists_[i] = std::move(lists[i]);
}

qint64 PreRegistration::findPlayer(const QString& lastName, const QString& firstName,
                                   const QString& id)
{
    return prereg::findPlayer(main_, lastName, firstName, id);
}
