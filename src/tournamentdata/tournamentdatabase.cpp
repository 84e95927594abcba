/*
 * Defines and manages the layout of a tournament database: the "Player Records" table, whose
 * rounds each add a set of fields named "TRnd", the round number and a suffix, and the name/value
 * "Section Settings" table. A new file already holds round 1's fields, and addRound adds later
 * rounds' fields and board index while raising "Rounds". Whether a round exists is judged by its
 * "Color" field, the test that hasRound, roundsWithFields and pairedCondition share. open rejects
 * files without the player table, and checkNumbers rejects files whose rounds, ranks, boards or
 * round settings pass their limits. SectionSettings reads and writes settings by name and creates
 * its table on the first write.
 */
#include "tournamentdata/tournamentdatabase.h"

#include "platform/numbertext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace tournamentdatabase {
namespace {

using Type = FieldDef::Type;

FieldDef text(const char* name, int size)
{
    return {QLatin1String(name), Type::Text, size};
}

FieldDef whole(const char* name)
{
    return {QLatin1String(name), Type::Integer, 0};
}

FieldDef single(const char* name)
{
    return {QLatin1String(name), Type::Single, 0};
}

IndexDef::Part up(const char* field)
{
    return {QLatin1String(field), false};
}

IndexDef::Part down(const char* field)
{
    return {QLatin1String(field), true};
}

} // namespace

// For example, roundField(3, "Board") gives "TRnd3Board"; roundColumn quotes the name for use in
// SQL.
QString roundField(int round, const QString& suffix)
{
    return QStringLiteral("TRnd") + QString::number(round) + suffix;
}

QString roundColumn(int round, const char* suffix)
{
    return Database::quoted(roundField(round, QLatin1String(suffix)));
}

QString roundIndexName(int round)
{
    return roundField(round, QStringLiteral("BoardIndex"));
}

// Each round gets nine fields, and addRound adds them in this order.
std::vector<FieldDef> roundFields(int round)
{
    const auto field = [round](const char* suffix, Type type, int size) {
        return FieldDef{roundField(round, QLatin1String(suffix)), type, size};
    };
    return {
        field("Color", Type::Text, 1),
        field("Board", Type::Integer, 0),
        field("TotalScore", Type::Single, 0),
        field("OpponentLastName", Type::Text, 30),
        field("OpponentFirstName", Type::Text, 30),
        field("OpponentRank", Type::Integer, 0),
        field("OpponentRating", Type::Integer, 0),
        field("Status", Type::Text, 1),
        field("WorkArea", Type::Text, 100),
    };
}

// A non-unique index on section and the round's board, so one section's games of the round can be
// looked up by board.
IndexDef roundIndex(int round)
{
    return {
        roundIndexName(round),
        {{QStringLiteral("TSection"), false}, {roundField(round, QStringLiteral("Board")), false}},
        false};
}

// Round 1's fields and index belong to the table from the start, which matches the "Rounds"
// default of "1".
TableDef playerRecordsTable()
{
    TableDef t;
    t.name = playerTable();
    t.fields = {
        text("TPlayerLastName", 30),
        text("TPlayerFirstName", 30),
        text("TSchool", 40),
        text("TTeam", 30),
        whole("TGrade"),
        text("TPlayerUSCFID", 8),
        whole("TPlayerRating"),
        whole("TSection"),
        whole("TStartingRank"),
        whole("TCurrentRound"),
        single("TTotalScore"),
        text("TFeePaid", 1),
        text("TCheckedIn", 1),
        text("TStatus", 1),
        text("TColorDue", 1),
    };
    for (FieldDef& f : roundFields(1))
        t.fields.push_back(std::move(f));
    t.indexes = {
        {QStringLiteral("RatingIndex"),
         {down("TTotalScore"), down("TPlayerRating"), up("TPlayerLastName"),
          up("TPlayerFirstName")},
         false},
        {QStringLiteral("RankIndex"), {up("TSection"), up("TStartingRank")}, false},
        roundIndex(1),
        {QStringLiteral("NameIndex"), {up("TPlayerLastName"), up("TPlayerFirstName")}, false},
        {QStringLiteral("PairIndex"),
         {up("TSection"), down("TTotalScore"), up("TStartingRank")},
         false},
    };
    return t;
}

// The player table, the settings table and the default settings are all written by the callback;
// replace is passed straight to createFile.
void create(const QString& path, bool replace)
{
    Database::createFile(
        path,
        [](Database& db) {
            db.createTable(playerRecordsTable());
            db.createTable(SectionSettings::table());
            SectionSettings(db).writeDefaults();
        },
        replace);
}

bool isEmpty(const QString& path)
{
    // A zero-length file counts as empty without being opened. A file that fails to open as a
    // database counts as not empty.
    if (QFileInfo(path).size() == 0)
        return true;
    try {
        Database db(path, Database::Mode::OpenExisting);
        // sqlite_master lists every table, index, view and trigger, so a count of 0 means nothing
        // has been defined.
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLongLong() == 0;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool isUnused(const QString& path)
{
    if (isEmpty(path))
        return true;
    try {
        Database db = open(path);
        // Round 1's fields exist from creation, so only round 2's fields show that a round was
        // added. A file that open() rejects counts as used.
        return db.count(playerTable()) == 0 && !hasRound(db, 2);
    } catch (const DatabaseError&) {
        return false;
    }
}

Database open(const QString& path)
{
    Database db(path, Database::Mode::OpenExisting);
    // An error while reading the schema is treated like a missing table and ends in the same
    // message.
    bool usable = false;
    try {
        usable = db.hasTable(playerTable());
    } catch (const DatabaseError&) {
    }
    if (!usable)
        throw DatabaseError(
            QStringLiteral("The file \"%1\" is not a tournament database and cannot be used.")
                .arg(path));
    return db;
}

DatabaseError damaged(const Database& db, const QString& what)
{
    return DatabaseError(
        QStringLiteral("%1 is damaged: %2").arg(QDir::toNativeSeparators(db.path()), what));
}

namespace {

// The first value of a numeric field outside 0..most, if any.
std::optional<double> outside(Database& db, const QString& field, qint64 most)
{
    // The typeof test keeps only integer and real values, so text and null are never reported
    // here.
    const QString f = Database::quoted(field);
    const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE typeof(%1) IN "
                                                "('integer', 'real') AND (%1 < 0 OR %1 > ?1) "
                                                "LIMIT 1")
                                     .arg(f, Database::quoted(playerTable())),
                                 {most});
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// For example, "the field TRnd2Board holds 40, more than its 32 players can use."; the 'g' format
// with 12 digits prints 40 rather than 40.000000.
QString holds(const QString& field, double value, const QString& bound)
{
    return QStringLiteral("the field %1 holds %2, %3.")
        .arg(field, QString::number(value, 'g', 12), bound);
}

} // namespace

// Fields are checked one at a time and the first bad value throws, so at most one problem is
// reported per call.
void checkNumbers(Database& db)
{
    const qint64 players = db.count(playerTable());
    const QString perPlayers = QStringLiteral("more than its %1 players can use").arg(players);
    const QString perRounds =
        QStringLiteral("more than the %1 rounds a tournament can play").arg(kMaxRounds);
    // Ranks only name players, and a player unregistered after positioning leaves his rank
    // unused, so ranks may run past the count; boards size the board tables.
    const QString perRank = QStringLiteral("more than any section can use");
    // Board fields are bounded by the number of players, starting and opponent ranks by kMaxRank,
    // and the Color field of each round set names its round number.
    static const QRegularExpression perPlayer(QStringLiteral("^TRnd\\d+Board$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rank(QStringLiteral("^(TStartingRank|TRnd\\d+OpponentRank)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression roundSet(QStringLiteral("^TRnd(\\d+)Color$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString& field : db.fieldNames(playerTable())) {
        // A Color field for a round above kMaxRounds throws before any values are read.
        if (const QRegularExpressionMatch m = roundSet.match(field);
            m.hasMatch() && m.captured(1).toLongLong() > kMaxRounds)
            throw damaged(
                db,
                QStringLiteral("it has fields for round %1, %2.").arg(m.captured(1), perRounds));
        const bool rounds = field.compare(QLatin1String("TCurrentRound"), Qt::CaseInsensitive) == 0;
        const bool ranks = rank.match(field).hasMatch();
        if (!rounds && !ranks && !perPlayer.match(field).hasMatch())
            continue;
        // For example, TCurrentRound is checked against kMaxRounds, TStartingRank and
        // TRnd2OpponentRank against kMaxRank, and TRnd2Board against the player count. With 0
        // players, any board above 0 throws.
        const qint64 most = rounds ? kMaxRounds : ranks ? kMaxRank : players;
        if (const auto v = outside(db, field, most))
            throw damaged(db, holds(field, *v, rounds ? perRounds : ranks ? perRank : perPlayers));
    }
    SectionSettings settings(db);
    const auto check = [&](const QString& name, double most, const QString& bound) {
        // Settings are kept as text, so they are parsed as numbers before the bound is applied.
        const double v = numbertext::decimalValue(settings.read(name));
        if (v < 0 || v > most)
            throw damaged(db, QStringLiteral("the value %1 is %2, %3.")
                                  .arg(name, QString::number(v, 'g', 12), bound));
    };
    check(QStringLiteral("Rounds"), kMaxRounds, perRounds);
    // All seven section columns are checked whether or not "Sections" counts them, and a current
    // round may reach kMaxRounds + 1.
    for (int section = 1; section <= 7; ++section)
        check(SectionSettings::sectionValue(section, QStringLiteral(" Current Round")),
              kMaxRounds + 1, perRounds);
}

bool hasRound(Database& db, int round)
{
    // The match ignores case, as SQLite does for field names.
    return db.fieldNames(playerTable())
        .contains(roundField(round, QStringLiteral("Color")), Qt::CaseInsensitive);
}

namespace {

// The condition on a row of Player Records that it has a round paired or played.
QString pairedCondition(Database& db)
{
    // Rounds are read from 1 upward and the loop stops at the first round with no Color field, so
    // fields of any round after a gap are not looked at.
    const QStringList fields = db.fieldNames(playerTable());
    // A current round above 0 also counts, even with no colour written; COALESCE makes null count
    // as 0 or as empty text.
    QStringList any = {QStringLiteral("COALESCE(TCurrentRound, 0) > 0")};
    for (int round = 1;; ++round) {
        const QString colour = roundField(round, QStringLiteral("Color"));
        if (!fields.contains(colour, Qt::CaseInsensitive))
            break;
        // TRIM makes a colour of only spaces count as unpaired.
        any.append(QStringLiteral("TRIM(COALESCE(%1, '')) <> ''").arg(Database::quoted(colour)));
    }
    return any.join(QStringLiteral(" OR "));
}

} // namespace

bool pairedOrPlayed(Database& db, qint64 row)
{
    // The condition is rebuilt from the schema on each call, so it covers rounds added since the
    // last call.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE rowid = ?1 AND (%2))")
                         .arg(Database::quoted(playerTable()), pairedCondition(db)),
                     {row})
               .toInt() != 0;
}

bool sectionPairedOrPlayed(Database& db, int section)
{
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE TSection = ?1 AND "
                                    "(%2))")
                         .arg(Database::quoted(playerTable()), pairedCondition(db)),
                     {section})
               .toInt() != 0;
}

int roundsWithFields(Database& db)
{
    const QStringList fields = db.fieldNames(playerTable());
    int rounds = 0;
    // For example, with TRnd1Color and TRnd2Color present and TRnd3Color absent, the count is 2.
    while (fields.contains(roundField(rounds + 1, QStringLiteral("Color")), Qt::CaseInsensitive))
        ++rounds;
    return rounds;
}

// For example, roundColumns(2, {"Color", "Board"}) gives the quoted TRnd1Color, TRnd1Board,
// TRnd2Color and TRnd2Board, each after a comma, ready to append to a column list.
QString roundColumns(int rounds, const QStringList& suffixes)
{
    QString columns;
    for (int round = 1; round <= rounds; ++round) {
        for (const QString& suffix : suffixes)
            columns += QStringLiteral(", ") + Database::quoted(roundField(round, suffix));
    }
    return columns;
}

// An existing round returns false with nothing changed. Otherwise the fields, the index and the
// new "Rounds" come before one commit.
bool addRound(Database& db, int round)
{
    if (hasRound(db, round))
        return false;
    Transaction tx(db);
    for (const FieldDef& f : roundFields(round))
        db.addField(playerTable(), f);
    db.createIndex(playerTable(), roundIndex(round));
    SectionSettings settings(db);
    const QString rounds = QStringLiteral("Rounds");
    // "Rounds" goes up by one rather than being set to round; for example, a stored "3" becomes
    // "4".
    settings.write(rounds, QString::number(settings.number(rounds) + 1));
    tx.commit();
    return true;
}

} // namespace tournamentdatabase

// ---- SectionSettings ----------------------------------------------------------------------

TableDef SectionSettings::table()
{
    TableDef t;
    t.name = tableName();
    t.fields = {{QStringLiteral("Name"), FieldDef::Type::Text, 60},
                {QStringLiteral("Value"), FieldDef::Type::Text, 60}};
    // The index on Name is unique, so each setting has at most one row.
    t.indexes = {{QStringLiteral("NameIndex"), {{QStringLiteral("Name"), false}}, true}};
    return t;
}

bool SectionSettings::hasTable()
{
    return db_.hasTable(tableName());
}

QString SectionSettings::read(const QString& name)
{
    // Without the table, every read gives empty text, so every flag reads false.
    if (!hasTable())
        return {};
    return db_
        .scalar(QStringLiteral("SELECT Value FROM \"Section Settings\" WHERE Name = ?1"), {name})
        .toString();
}

void SectionSettings::write(const QString& name, const QString& text)
{
    // A tournament database made before its settings were kept with it gets the table now.
    if (!hasTable())
        db_.createTable(table());
    const QVariantList values{name, text};
    // The update runs first and an insert follows only when no row matched. SQLite counts a
    // matched row even when its value does not change, so writing the same value again adds no
    // second row.
    db_.exec(QStringLiteral("UPDATE \"Section Settings\" SET Value = ?2 WHERE Name = ?1"), values);
    if (db_.changes() == 0)
        db_.exec(QStringLiteral("INSERT INTO \"Section Settings\" (Name, Value) VALUES (?1, ?2)"),
                 values);
}

bool SectionSettings::flag(const QString& name)
{
    // "true" or " TRUE " count as on; every other text, empty included, counts as off.
    return read(name).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void SectionSettings::setFlag(const QString& name, bool on)
{
    write(name, on ? QStringLiteral("True") : QStringLiteral("False"));
}

int SectionSettings::number(const QString& name)
{
    return numbertext::wholeValue(read(name));
}

QString SectionSettings::sectionValue(int section, const QString& suffix)
{
    return QStringLiteral("Section") + QString::number(section) + suffix;
}

QList<QPair<QString, QString>> SectionSettings::defaults()
{
    // Only section 1 is listed here; a section added later gets its values from
    // sectionstate::writeAdded.
    const auto s1 = [](const char* suffix) { return sectionValue(1, QLatin1String(suffix)); };
    return {
        {QStringLiteral("Rounds"), QStringLiteral("1")},
        {QStringLiteral("Sections"), QStringLiteral("1")},
        {QStringLiteral("Pairing Method"), QStringLiteral("Swiss")},
        {QStringLiteral("Spin Enabled"), QStringLiteral("True")},
        {QStringLiteral("Combo1 Enabled"), QStringLiteral("True")},
        {s1(" Title"), QStringLiteral("Section 1")},
        {s1(" Rating Comparator"), QStringLiteral("<")},
        {s1(" Grade Comparator"), QStringLiteral("<")},
        {s1(" Rating Value"), QString()},
        {s1(" Grade Value"), QString()},
        {s1(" Current Round"), QStringLiteral("1")},
        {s1(" Pair"), QStringLiteral("False")},
        {s1(" Start"), QStringLiteral("False")},
        {s1(" Next Round Visible"), QStringLiteral("False")},
        {s1(" Next Round Enabled"), QStringLiteral("False")},
        {s1(" End Tournament Visible"), QStringLiteral("False")},
        {s1(" End Tournament Enabled"), QStringLiteral("False")},
        {s1(" List1 Enabled"), QStringLiteral("True")},
        {s1(" List3 Enabled"), QStringLiteral("False")},
        {s1(" List4 Enabled"), QStringLiteral("False")},
        {QStringLiteral("Position Players Enabled"), QStringLiteral("True")},
        {QStringLiteral("ShowNames"), QStringLiteral("0")},
    };
}

void SectionSettings::writeDefaults()
{
    // Each default goes through write(), so the table is made if it is missing and any value
    // already stored under a listed name is overwritten.
    for (const auto& [name, value] : defaults())
        write(name, value);
}
