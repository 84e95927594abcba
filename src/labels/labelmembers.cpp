/*
 * Supplies the members who get mailing labels. players streams the register from an SQL query in
 * the chosen order, and listed hands out a prepared list through the same kind of source.
 * tournamentFile locates a tournament's database file or returns the message to show instead.
 * tournamentPlayers joins the tournament's registrations to the register by names and USCF ID,
 * then sorts them. A MemberSource fills one Member per call and returns false once it is used up;
 * its position is held in shared state, so copies of a source advance together.
 */
#include "labels/labelmembers.h"

#include "platform/database.h"
#include "platform/textfile.h"
#include "shell/programstate.h"
#include "tournamentdata/playerrecords.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <memory>

namespace labelmembers {
namespace {

QString fieldText(const Statement& st, int column)
{
    // A NULL column becomes empty text, and all text is trimmed, so padding never affects matching
    // or sorting.
    return st.isNull(column) ? QString() : st.text(column).trimmed();
}

// Names as the register's index compares them: without regard to case.
QString nameKey(const QString& lastName, const QString& firstName)
{
    // The newline keeps the two names apart, so last "ab" with first "c" and last "a" with first
    // "bc" give different keys.
    return lastName.trimmed().toCaseFolded() + u'\n' + firstName.trimmed().toCaseFolded();
}

// A USCF ID as a number where it is one, so "012345" and "12345" name the same player.
QString idKey(const QString& id)
{
    QString text = id.trimmed();
    const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (!digits)
        return text;
    // Leading zeros are dropped, but one digit always stays: "000" becomes "0" and "012345"
    // becomes "12345". An ID holding any non-digit is compared exactly as typed.
    while (text.size() > 1 && text.front() == u'0')
        text.remove(0, 1);
    return text;
}

struct Registered {
    labelprint::Member address;
    QString id;
};

bool byZipCode(const labelprint::Member& a, const labelprint::Member& b)
{
    return compareText(a.zipCode, b.zipCode) < 0;
}

bool byName(const labelprint::Member& a, const labelprint::Member& b)
{
    if (const int c = compareText(a.lastName, b.lastName))
        return c < 0;
    return compareText(a.firstName, b.firstName) < 0;
}

} // namespace

labelprint::MemberSource players(Database& database, LabelChoices::Order order)
{
    // Ties keep the order the members were entered in.
    const QString by = order == LabelChoices::Order::Name
                           ? QStringLiteral("\"Last Name\", \"First Name\", rowid")
                           : QStringLiteral("\"Zip Code\", rowid");
    // The lambda shares the statement, which keeps it alive and keeps its position between calls;
    // the Database must also stay open while the source is read.
    auto statement = std::make_shared<Statement>(database.prepare(
        QStringLiteral("SELECT \"First Name\", \"Last Name\", \"Address 1\", \"Address 2\", "
                       "\"City\", \"State\", \"Zip Code\" FROM \"Players\" ORDER BY ") +
        by));
    return [statement](labelprint::Member& m) {
        if (!statement->step())
            return false;
        QString* fields[] = {&m.firstName, &m.lastName, &m.address1, &m.address2,
                             &m.city,      &m.state,    &m.zipCode};
        // The seven fields are filled in the same order as the SELECT's columns.
        for (int i = 0; i < 7; ++i)
            *fields[i] = fieldText(*statement, i);
        return true;
    };
}

labelprint::MemberSource listed(QList<labelprint::Member> members)
{
    // The index sits in a shared counter because the lambda is not mutable; copies of the source
    // step through the list together.
    auto next = std::make_shared<qsizetype>(0);
    return [members = std::move(members), next](labelprint::Member& m) {
        if (*next >= members.size())
            return false;
        m = members[(*next)++];
        return true;
    };
}

TournamentFile tournamentFile(const ProgramState& state)
{
    const SelectedTournament& t = state.tournament;
    if (!t.isSelected())
        return {{},
                QStringLiteral("No Tournament Is Selected.  Select One in the Schedule to Print "
                               "Labels for Its Players.")};
    const QString stored = t.record.databaseName.trimmed();
    if (stored.isEmpty())
        return {{},
                QStringLiteral("No Players Have Registered For %1: It Has No Database Yet.")
                    .arg(t.record.name)};
    // Older records name the file with its extension, some with its folder; a name of our own is
    // a plain file name in the program directory.
    const bool withExtension = stored.contains(QLatin1String(".MDB"), Qt::CaseInsensitive);
    const bool plain = !stored.contains(u'/') && !stored.contains(u'\\') &&
                       stored != QLatin1String(".") && stored != QLatin1String("..");
    const QString path = withExtension ? QDir(state.programDirectory).filePath(stored)
                                       : state.programDirectory + stored + QStringLiteral(".MDB");
    // A name without an extension that holds a path separator, or is "." or "..", is refused
    // rather than joined.
    if ((!withExtension && !plain) || !textfile::exists(path))
        return {{},
                QStringLiteral("The Database of %1 (%2) Could NOT Be Found.")
                    .arg(t.record.name, QDir::toNativeSeparators(path))};
    return {textfile::resolveCase(path), {}};
}

QList<labelprint::Member> tournamentPlayers(Database& main, Database& tournament,
                                            bool checkedInOnly, LabelChoices::Order order)
{
    // The register once, by names.
    QList<Registered> known;
    QHash<QString, QList<qsizetype>> byNames;
    Statement members = main.prepare(QStringLiteral(
        "SELECT \"First Name\", \"Last Name\", \"Address 1\", \"Address 2\", \"City\", \"State\", "
        "\"Zip Code\", USCFID FROM \"Players\" ORDER BY rowid"));
    while (members.step()) {
        Registered r{{fieldText(members, 0), fieldText(members, 1), fieldText(members, 2),
                      fieldText(members, 3), fieldText(members, 4), fieldText(members, 5),
                      fieldText(members, 6)},
                     idKey(fieldText(members, 7))};
        // Each name key maps to the indexes of all members with those names, in register order, so
        // duplicate names are kept and the earliest entry comes first.
        byNames[nameKey(r.address.lastName, r.address.firstName)].append(known.size());
        known.append(std::move(r));
    }

    QList<labelprint::Member> out;
    Statement rows = playerrecords::registered(tournament, playerrecords::Mark::CheckedIn);
    while (rows.step()) {
        // Column 4 holds the check-in mark; only exactly "Y", after trimming, counts as checked
        // in.
        if (checkedInOnly && rows.utf8(4).trimmed() != "Y")
            continue;
        labelprint::Member player;
        player.lastName = fieldText(rows, 1);
        player.firstName = fieldText(rows, 2);
        const QString id = idKey(fieldText(rows, 3));
        // For example, take two register members named John Smith with IDs 100 and 200. A player
        // John Smith with ID "0200" gets the second member's address, and one with ID 300 gets the
        // first member's. A name the register lacks keeps only the names from the tournament.
        const QList<qsizetype> same = byNames.value(nameKey(player.lastName, player.firstName));
        const auto found = std::find_if(same.cbegin(), same.cend(),
                                        [&](qsizetype i) { return known[i].id == id; });
        if (found != same.cend())
            player = known[*found].address;
        else if (!same.isEmpty())
            player = known[same.first()].address;
        out.append(std::move(player));
    }
    // stable_sort keeps the registration order among equal keys.
    std::stable_sort(out.begin(), out.end(),
                     order == LabelChoices::Order::Name ? byName : byZipCode);
    return out;
}

} // namespace labelmembers
