/*
 * Checks a team roper's entry, and the partner's when there is one, then writes the event's
 * registration file and updates the member database. addEntry and changeEntry both go through
 * store. store requires a chosen event and a valid target row, asks before discarding teams drawn
 * earlier, records new organisation types, runs the checks in a fixed order, and builds a copy of
 * the event with its minimums, pair number and records updated. state.event is replaced only after
 * the registration file has been written. deleteEntry also works on a copy and asks whether a
 * paired partner goes too. Member rows are written in one transaction per entry, with a savepoint
 * for each roper.
 */
#include "registration/registration.h"

#include "events/eventfilenames.h"
#include "members/playerregister.h"
#include "platform/database.h"
#include "platform/numbertext.h"
#include "platform/textfile.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"

#include <QFile>
#include <algorithm>
#include <future>

using numbertext::decimalValue;
using numbertext::signedForm;

namespace registration {
namespace {

using Icon = Prompter::Icon;
using Buttons = Prompter::Buttons;
using Answer = Prompter::Answer;

const QString kRegistrationTitle = QStringLiteral("Team Roping Registration");

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

Result refuse(AppContext& ctx, const QString& text, const QString& title, Field focus)
{
    // A warning with a single OK button. The returned field tells the form where to put the focus.
    ctx.prompter->ask({text, title, Icon::Warning, Buttons::Ok, 0});
    return {false, focus};
}

RoperRecord recordOf(const RoperFields& f, const QString& position, const QString& pairTag)
{
    // position and pairTag come from the caller, not from the fields, so the partner's record gets
    // the opposite position and both records share one tag.
    RoperRecord r;
    r.firstName = f.firstName;
    r.middleName = f.middleName;
    r.lastName = f.lastName;
    r.rating = f.rating;
    r.position = position;
    r.entries = f.entries;
    r.idType = f.idType;
    r.idNumber = f.idNumber;
    r.pairTag = pairTag;
    return r;
}

// Step 1: teams drawn earlier are discarded, when the operator agrees.
bool discardEarlierTeams(AppContext& ctx, const QString& nnn)
{
    // store calls this before the checks, so the teams are discarded even when the entry is then
    // refused.
    const QString teamPath = ctx.state.pathOf(eventfiles::teamFile(nnn));
    if (!textfile::exists(teamPath))
        return true;
    const Answer answer = ctx.prompter->ask(
        {QStringLiteral("Roping Teams Were Already Created - Continuing Will Force You to Create "
                        "New Teams\n\nContinue Anyway?"),
         QStringLiteral("Are You Sure?"), Icon::Warning, Buttons::YesNo, 0});
    // Any answer but Yes cancels the whole store.
    if (answer != Answer::Yes)
        return false;
    // Each removal goes through resolveCase, so a file stored with other letter case is still
    // found. The first-round result file goes along with the teams.
    QFile::remove(textfile::resolveCase(teamPath));
    const QString firstRound = ctx.state.pathOf(eventfiles::resultFile(nnn, 1));
    if (textfile::exists(firstRound))
        QFile::remove(textfile::resolveCase(firstRound));
    return true;
}

// Steps 3 to 5: the checks, in their order. `single` tells whether the entry goes in without a
// partner.
Result check(AppContext& ctx, const Entry& e, bool& single)
{
    const QString p = e.position;
    const RoperFields& r = e.roper;
    const double ropingNumber = ctx.state.event.ropingNumber;
    const QString required = QStringLiteral(" Is a Required Field");
    const QString ratingTitle = QStringLiteral("Enter ") + p + QStringLiteral(" Rating");

    if (blank(r.firstName))
        return refuse(ctx, QStringLiteral("First Name") + required,
                      QStringLiteral("Enter the ") + p + QStringLiteral("'s First Name"),
                      Field::FirstName);
    if (blank(r.lastName))
        return refuse(ctx, QStringLiteral("Last Name") + required,
                      QStringLiteral("Enter the ") + p + QStringLiteral("'s Last Name"),
                      Field::LastName);
    if (blank(r.rating))
        return refuse(ctx, QStringLiteral("Rating") + required, ratingTitle, Field::Rating);
    const double rating = decimalValue(r.rating);
    // Only a rating of exactly zero is refused here.
    if (rating == 0)
        return refuse(ctx, QStringLiteral("Rating Must Be Greater Than Zero"), ratingTitle,
                      Field::Rating);
    // Example: in a #10 roping any rating above 9 is refused, so 9.5 fails and 9 passes.
    if (rating > ropingNumber - 1)
        return refuse(ctx,
                      QStringLiteral("Rating Is Too High For a # ") + signedForm(ropingNumber) +
                          QStringLiteral(" Team Roping"),
                      QStringLiteral("Invalid ") + p + QStringLiteral(" Rating"), Field::Rating);
    // A roper entered for no team at all could never be drawn.
    const int entries = numbertext::wholeValue(r.entries);
    if (entries < 1)
        return refuse(ctx, QStringLiteral("Entries Must Be at Least 1"),
                      QStringLiteral("Enter ") + p + QStringLiteral(" Entries"), Field::Entries);

    // Set for a roper entered alone. It stays true when the operator agrees to a single entry, and
    // becomes false only once a partner is to be stored.
    single = true;
    if (!e.buddyTeam)
        return {true, Field::None};
    const RoperFields& b = e.partner;
    // The offer to enter the roper alone comes only when all three partner names are blank.
    // Answering No falls through to the partner checks, where the blank first name is refused.
    if (blank(b.firstName) && blank(b.middleName) && blank(b.lastName)) {
        const Answer answer = ctx.prompter->ask(
            {QStringLiteral("TeamMate Information is Missing - Add as a Single Roper?"),
             QStringLiteral("Add Without a Roping Partner?"), Icon::Question, Buttons::YesNo, 0});
        if (answer == Answer::Yes)
            return {true, Field::None};
    }
    single = false;

    const QString q = e.partnerPosition();
    const QString partnerRatingTitle = QStringLiteral("Enter ") + q + QStringLiteral(" Rating");
    const QString tooMany = QStringLiteral("Pair Times May Not be Greater Than Number of Entries");
    const QString timesTitle = QStringLiteral("Pair Times Greater Than ");
    const double pairTimes = decimalValue(e.pairTimes);
    if (blank(b.firstName))
        return refuse(ctx, QStringLiteral("First Name") + required,
                      QStringLiteral("Enter the ") + q + QStringLiteral("'s First Name"),
                      Field::PartnerFirstName);
    if (blank(b.lastName))
        return refuse(ctx, QStringLiteral("Last Name") + required,
                      QStringLiteral("Enter the ") + q + QStringLiteral("'s Last Name"),
                      Field::PartnerLastName);
    // Entries and pair times are compared as decimals: 3 entries with pair times 4 is refused.
    if (decimalValue(r.entries) < pairTimes)
        return refuse(ctx, tooMany, timesTitle + p + QStringLiteral(" Entries"), Field::PairTimes);
    if (blank(b.rating))
        return refuse(ctx, QStringLiteral("Rating") + required, partnerRatingTitle,
                      Field::PartnerRating);
    const double partnerRating = decimalValue(b.rating);
    if (partnerRating == 0)
        return refuse(ctx, QStringLiteral("Rating Must Be Greater Than Zero"), partnerRatingTitle,
                      Field::PartnerRating);
    if (decimalValue(b.entries) < pairTimes)
        return refuse(ctx, tooMany, timesTitle + q + QStringLiteral(" Entries"), Field::PairTimes);
    // Example: in a #10 roping, ratings 6 and 5 each pass the single check but sum to 11 and are
    // refused. The focus goes to the higher rating, and to the partner's when the two are equal.
    if (rating + partnerRating > ropingNumber)
        return refuse(
            ctx,
            QStringLiteral(
                "Ratings Are Too High for This Header and Heeler to Compete in this Roping"),
            QStringLiteral("Check Ratings"),
            rating > partnerRating ? Field::Rating : Field::PartnerRating);
    if (numbertext::wholeValue(b.entries) < 1)
        return refuse(ctx, QStringLiteral("Entries Must Be at Least 1"),
                      QStringLiteral("Enter ") + q + QStringLiteral(" Entries"),
                      Field::PartnerEntries);
    if (numbertext::wholeValue(e.pairTimes) < 1)
        return refuse(ctx, QStringLiteral("Pair Times Must Be at Least 1"),
                      QStringLiteral("Enter Pair Times"), Field::PairTimes);
    return {true, Field::None};
}

Result store(AppContext& ctx, const Entry& e, const ChangeTarget* target, Organisations& orgs)
{
    ProgramState& state = ctx.state;
    const QString path = registrationfile::pathOf(state.programDirectory, state.event);
    // An empty path means no event is chosen, and the default Result is returned.
    if (path.isEmpty()) {
        ctx.prompter->tell(QStringLiteral("You Must Select or Define a Team Roping Event"),
                           kRegistrationTitle, Icon::Warning);
        return {};
    }
    // For a change, a row outside the records is turned down without a message.
    if (target && (target->row < 0 || target->row >= state.event.records.size()))
        return {};
    if (!discardEarlierTeams(ctx, eventfiles::numberTextOf(state.event.file)))
        return {};

    // Organisation types are recorded before the checks, so a type typed on a refused entry still
    // joins the list.
    orgs.add(state.programDirectory, e.roper.idType.trimmed());
    if (e.buddyTeam)
        orgs.add(state.programDirectory, e.partner.idType.trimmed());

    bool single = true;
    const Result checked = check(ctx, e, single);
    if (!checked.done)
        return checked;

    // The work is done on a copy, so a refused or unwritten entry leaves state.event as it was.
    CurrentEvent next = state.event;
    const double rating = decimalValue(e.roper.rating);
    // Example: ratings 4 and 5 raise minimumByRatings to at least 6 and minimumByPairs to at least
    // 9. Nothing here ever lowers them.
    next.minimumByRatings = std::max(next.minimumByRatings, rating + 1);
    QString tag;
    if (!single) {
        const double partnerRating = decimalValue(e.partner.rating);
        next.minimumByRatings = std::max(next.minimumByRatings, partnerRating + 1);
        next.minimumByPairs = std::max(next.minimumByPairs, rating + partnerRating);
        const bool wasPair = target && target->partnerRow >= 0;
        double pairNumber = next.nextPairNumber;
        // A changed entry that already had a partner keeps its pair number, read from the roper's
        // stored record. Every other new pair takes nextPairNumber and advances it by one.
        if (wasPair) {
            pairNumber = RoperRecord::parse(next.records[target->row]).pairNumber();
        } else {
            next.nextPairNumber += 1;
        }
        tag = RoperRecord::makePairTag(pairNumber, decimalValue(e.pairTimes));
    }
    const QString roper = recordOf(e.roper, e.position, tag).format();
    const QString partner =
        single ? QString() : recordOf(e.partner, e.partnerPosition(), tag).format();

    if (!target) {
        next.records.append(roper);
        if (!single)
            next.records.append(partner);
    } else {
        const int row = target->row;
        // A partner row out of range counts as no partner.
        const int partnerRow = target->partnerRow >= 0 && target->partnerRow < next.records.size()
                                   ? target->partnerRow
                                   : -1;
        next.records[row] = roper;
        // Three cases: a pair stays a pair and both rows are rewritten; a pair becomes a single
        // roper and the former partner keeps his row without a tag; a single roper gains a
        // partner, who is inserted just after him, where partnerRowOf looks first.
        if (partnerRow >= 0 && !single) {
            next.records[partnerRow] = partner;
        } else if (partnerRow >= 0) {
            // The pair is now a single roper: the former partner stays registered on his own.
            RoperRecord left = RoperRecord::parse(next.records[partnerRow]);
            left.pairTag.clear();
            next.records[partnerRow] = left.format();
        } else if (!single) {
            next.records.insert(row + 1, partner);
        }
    }

    // The member register is written while the registration file is, so the two durable writes
    // wait on the disk together rather than one after the other. A registration file that cannot
    // be written leaves the member's record on file, where the next try finds it unchanged.
    const QList<RoperFields> members =
        single ? QList<RoperFields>{e.roper} : QList<RoperFields>{e.roper, e.partner};
    auto memberWrite =
        std::async(std::launch::async, [databasePath = state.mainDatabasePath, members] {
            updateMembers(databasePath, members);
        });
    QString error;
    const bool written = registrationfile::write(path, next, &error);
    // Waits for the member write before anything is shown or state changes. updateMembers catches
    // DatabaseError itself.
    memberWrite.get();
    if (!written) {
        ctx.prompter->tell(QStringLiteral("The registration file could not be written.\n\n") +
                               error,
                           kRegistrationTitle, Icon::Stop);
        return {};
    }
    state.event = next;
    return {true, Field::None};
}

} // namespace

QString Entry::partnerPosition() const
{
    // Any position other than HEELER after trimming, a blank one included, gives HEELER as the
    // partner's position.
    return position.trimmed() == QLatin1String("HEELER") ? QStringLiteral("HEADER")
                                                         : QStringLiteral("HEELER");
}

Organisations Organisations::load(const QString& programDirectory)
{
    Organisations orgs;
    const std::optional<QStringList> lines = textfile::readLines(programDirectory + fileName());
    // A missing or unreadable file gives two built-in types. A file that exists but is empty gives
    // an empty list.
    if (!lines) {
        orgs.types_ = {QStringLiteral("ACTRA"), QStringLiteral("USTRC")};
        return orgs;
    }
    for (const QString& line : *lines) {
        // Empty lines and repeats are dropped, and the types keep the order in which they were
        // first seen.
        if (!line.isEmpty() && !orgs.types_.contains(line))
            orgs.types_.append(line);
    }
    return orgs;
}

QStringList Organisations::sorted() const
{
    QStringList list = types_;
    list.sort(Qt::CaseInsensitive);
    return list;
}

bool Organisations::add(const QString& programDirectory, const QString& type)
{
    // An empty type or one already known changes nothing and returns false. The comparison is
    // case-sensitive, so a type that differs only in case is added.
    if (type.isEmpty() || types_.contains(type))
        return false;
    types_.append(type);
    // The file is rewritten in case-insensitive sorted order, while the list in memory keeps the
    // order in which types were added.
    textfile::writeLines(textfile::resolveCase(programDirectory + fileName()), sorted());
    return true;
}

double lowestAllowedRopingNumber(const CurrentEvent& event)
{
    return event.lowestAllowedRopingNumber();
}

Result addEntry(AppContext& ctx, const Entry& entry, Organisations& organisations)
{
    return store(ctx, entry, nullptr, organisations);
}

Result changeEntry(AppContext& ctx, const Entry& entry, const ChangeTarget& target,
                   Organisations& organisations)
{
    return store(ctx, entry, &target, organisations);
}

int partnerRowOf(const QStringList& records, int row)
{
    if (row < 0 || row >= records.size())
        return -1;
    const QString tag = RoperRecord::parse(records[row]).pairTag;
    // A blank tag means the roper has no partner.
    if (tag.trimmed().isEmpty())
        return -1;
    const auto same = [&](int i) {
        return i >= 0 && i < records.size() && i != row &&
               RoperRecord::samePair(tag, RoperRecord::parse(records[i]).pairTag);
    };
    // The partner stands next to the roper; look there first.
    if (same(row + 1))
        return row + 1;
    if (same(row - 1))
        return row - 1;
    // Example: for rows 4 and 5 sharing a tag, asking for row 4 tries row 5 first and returns it.
    // The full scan finds a partner stored anywhere else, and it skips the row itself.
    for (int i = 0; i < records.size(); ++i) {
        if (same(i))
            return i;
    }
    return -1;
}

bool deleteEntry(AppContext& ctx, int row)
{
    ProgramState& state = ctx.state;
    if (row < 0 || row >= state.event.records.size())
        return false;
    const QString path = registrationfile::pathOf(state.programDirectory, state.event);
    if (path.isEmpty())
        return false;
    CurrentEvent next = state.event;
    const int partnerRow = partnerRowOf(next.records, row);
    if (partnerRow >= 0) {
        const RoperRecord partner = RoperRecord::parse(next.records[partnerRow]);
        const QString name = partner.displayName();
        const Answer answer = ctx.prompter->ask(
            {QStringLiteral("Delete Team Roper ") + name + QStringLiteral(", Too?"),
             QStringLiteral("Delete Team Roper"), Icon::Question, Buttons::YesNoCancel, 0});
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes) {
            // The higher row is removed first, so the removal does not shift the lower one.
            next.records.removeAt(std::max(row, partnerRow));
            next.records.removeAt(std::min(row, partnerRow));
        } else {
            const Answer sure = ctx.prompter->ask(
                {QStringLiteral("Roper ") + name +
                     QStringLiteral(" Will Be Left Without a Roping Partner"),
                 QStringLiteral("Are You Sure?"), Icon::Warning, Buttons::OkCancel, 0});
            if (sure != Answer::Ok)
                return false;
            RoperRecord single = partner;
            single.pairTag.clear();
            // The partner is rewritten before the roper's row is removed, because that removal
            // would shift partnerRow when it comes after the roper.
            next.records[partnerRow] = single.format();
            next.records.removeAt(row);
        }
    } else {
        next.records.removeAt(row);
    }
    QString error;
    // state.event changes only after the file has been written.
    if (!registrationfile::write(path, next, &error)) {
        ctx.prompter->tell(QStringLiteral("The registration file could not be written.\n\n") +
                               error,
                           kRegistrationTitle, Icon::Stop);
        return false;
    }
    state.event = next;
    return true;
}

namespace {

QString field(const char* name)
{
    // Table and column names contain spaces, so each one goes through Database::quoted.
    return Database::quoted(QLatin1String(name));
}

} // namespace

std::optional<MemberNames> findMember(const QString& databasePath, const QString& idType,
                                      const QString& idNumber)
{
    // A blank ID number finds nobody. Both values are trimmed, only the first matching row is
    // read, and any database error reads as not found.
    if (idNumber.trimmed().isEmpty())
        return std::nullopt;
    try {
        Database db = maindatabase::open(databasePath);
        Statement st =
            db.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?1 AND %6 = ?2")
                           .arg(field("First Name"), field("Middle Name"), field("Last Name"),
                                field("Ropers"), field("ID Number"), field("ID Type")));
        st.bind(1, idNumber.trimmed()).bind(2, idType.trimmed());
        if (!st.step())
            return std::nullopt;
        return MemberNames{st.text(0), st.text(1), st.text(2)};
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

void updateMember(const QString& databasePath, const RoperFields& roper)
{
    updateMembers(databasePath, {roper});
}

void updateMembers(const QString& databasePath, const QList<RoperFields>& ropers)
{
    try {
        Database db = maindatabase::open(databasePath);
        // One commit for the pair: the member table is written durably once per entry.
        Transaction tx(db);
        // The player register is prepared only when the Ropers table exists.
        if (db.hasTable(QStringLiteral("Ropers")))
            playerregister::prepare(db);
        for (const RoperFields& roper : ropers) {
            const QString idNumber = roper.idNumber.trimmed();
            const QString idType = roper.idType.trimmed();
            // names holds first, middle and last name and the rating, in the order of the UPDATE's
            // first four parameters and the INSERT's last four.
            const QVariantList names{roper.firstName.trimmed(), roper.middleName.trimmed(),
                                     roper.lastName.trimmed(), decimalValue(roper.rating)};
            // Each roper's Ropers and Players rows go in or stay out together.
            db.exec(QStringLiteral("SAVEPOINT roper"));
            try {
                QVariant rowid;
                // An empty ID number identifies nobody: such a roper is always added anew.
                if (!idNumber.isEmpty()) {
                    Statement st = db.prepare(
                        QStringLiteral("SELECT rowid, %1, %2, %3, %4 FROM %5 WHERE %6 = ?1 AND "
                                       "%7 = ?2")
                            .arg(field("First Name"), field("Middle Name"), field("Last Name"),
                                 field("Rating"), field("Ropers"), field("ID Number"),
                                 field("ID Type")));
                    st.bind(1, idNumber).bind(2, idType);
                    if (st.step()) {
                        rowid = st.value(0);
                        // A known member registering again: nothing to write.
                        if (st.text(1) == names[0].toString() &&
                            st.text(2) == names[1].toString() &&
                            st.text(3) == names[2].toString() && !st.isNull(4) &&
                            static_cast<float>(st.real(4)) ==
                                static_cast<float>(names[3].toDouble())) {
                            db.exec(QStringLiteral("RELEASE roper"));
                            continue;
                        }
                    }
                }
                // rowid is set only when a row with this ID type and number was found.
                if (rowid.isValid() && !rowid.isNull()) {
                    db.exec(QStringLiteral(
                                "UPDATE %1 SET %2 = ?1, %3 = ?2, %4 = ?3, %5 = ?4 WHERE rowid = ?5")
                                .arg(field("Ropers"), field("First Name"), field("Middle Name"),
                                     field("Last Name"), field("Rating")),
                            names + QVariantList{rowid});
                    playerregister::write(db, rowid.toLongLong());
                } else {
                    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) "
                                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                                .arg(field("Ropers"), field("ID Type"), field("ID Number"),
                                     field("First Name"), field("Middle Name"), field("Last Name"),
                                     field("Rating")),
                            QVariantList{idType, idNumber} + names);
                    // The new row's id links the player record to it.
                    playerregister::write(db, db.lastInsertRowId());
                }
                db.exec(QStringLiteral("RELEASE roper"));
            } catch (const DatabaseError&) {
                // A member the table refuses (a name already on file under another ID) does
                // not keep the partner's record out.
                db.exec(QStringLiteral("ROLLBACK TO roper"));
                db.exec(QStringLiteral("RELEASE roper"));
            }
        }
        // One commit covers every roper of the entry, whether each one was written, skipped or
        // rolled back.
        tx.commit();
    } catch (const DatabaseError&) {
        // The event records are written already; a damaged or missing database does not undo
        // the registration.
    }
}

} // namespace registration
