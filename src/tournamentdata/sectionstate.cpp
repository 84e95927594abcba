/*
 * Turns the per-section rows of the "Section Settings" table into SectionState, SectionCriteria
 * and DisplayFormat values, and writes them back. Each setting name is "Section", the section
 * number and a suffix, built by value(). Flags are kept as the text "True" or "False" and go
 * through SectionSettings::flag and setFlag. Reads gather one section's fields at once, while each
 * write sets only the fields that one screen step changes. removeLast alone also changes player
 * records, moving them and lowering "Sections" before a single commit.
 */
#include "tournamentdata/sectionstate.h"

#include "platform/numbertext.h"
#include "tournamentdata/playerrecords.h"

namespace sectionstate {
namespace {

// For example, section 2 with " Title" gives "Section2 Title".
QString value(int section, const char* suffix)
{
    return SectionSettings::sectionValue(section, QLatin1String(suffix));
}

// These two are not among the defaults a new file gets, so they read as empty text until written:
// lockoutAvoidOnly then gives false and pairingByeScore gives 0.
constexpr const char* kLockoutAvoid = " Lockout Avoid When Possible";
constexpr const char* kPairingByeScore = " Pairing Bye Score";

} // namespace

// Each field is its own lookup, and a setting that was never written reads as empty text or false.
SectionState read(SectionSettings& settings, int section)
{
    SectionState s;
    s.title = settings.read(value(section, " Title"));
    s.criteria.ratingComparator = settings.read(value(section, " Rating Comparator"));
    s.criteria.ratingValue = settings.read(value(section, " Rating Value"));
    s.criteria.gradeComparator = settings.read(value(section, " Grade Comparator"));
    s.criteria.gradeValue = settings.read(value(section, " Grade Value"));
    s.criteria.open = settings.flag(value(section, " Open"));
    s.currentRound = settings.number(value(section, " Current Round"));
    s.pair = settings.flag(value(section, " Pair"));
    s.start = settings.flag(value(section, " Start"));
    s.nextRoundVisible = settings.flag(value(section, " Next Round Visible"));
    s.nextRoundEnabled = settings.flag(value(section, " Next Round Enabled"));
    s.endTournamentVisible = settings.flag(value(section, " End Tournament Visible"));
    s.endTournamentEnabled = settings.flag(value(section, " End Tournament Enabled"));
    s.list1Enabled = settings.flag(value(section, " List1 Enabled"));
    s.list3Enabled = settings.flag(value(section, " List3 Enabled"));
    s.list4Enabled = settings.flag(value(section, " List4 Enabled"));
    return s;
}

// Sections are numbered from 1, so sections = 3 gives the criteria of sections 1, 2 and 3 in that
// order; 0 or less gives an empty vector.
std::vector<SectionCriteria> criteria(SectionSettings& settings, int sections)
{
    std::vector<SectionCriteria> out;
    for (int i = 1; i <= sections; ++i)
        out.push_back(read(settings, i).criteria);
    return out;
}

DisplayFormat displayFormat(SectionSettings& settings)
{
    // Any number other than -1 or 1 falls to ByRatingAndGrade, the format of the default "0".
    switch (settings.number(QStringLiteral("ShowNames"))) {
    case -1:
        return DisplayFormat::ByName;
    case 1:
        return DisplayFormat::ByScore;
    default:
        return DisplayFormat::ByRatingAndGrade;
    }
}

void writeDisplayFormat(SectionSettings& settings, DisplayFormat format)
{
    // This is the inverse of displayFormat, so a format written and read again comes back
    // unchanged.
    const char* text = format == DisplayFormat::ByName    ? "-1"
                       : format == DisplayFormat::ByScore ? "1"
                                                          : "0";
    settings.write(QStringLiteral("ShowNames"), QLatin1String(text));
}

void writeAdded(SectionSettings& settings, int section)
{
    // "Sections" takes the new section's number, so sections are added only at the end. The
    // remaining writes give the new column the values section 1 gets in SectionSettings::defaults,
    // with Open also set false.
    settings.setFlag(value(section, " Pair"), false);
    settings.setFlag(value(section, " Start"), false);
    settings.write(QStringLiteral("Sections"), QString::number(section));
    settings.write(value(section, " Title"), QStringLiteral("Section ") + QString::number(section));
    settings.setFlag(value(section, " List1 Enabled"), true);
    settings.setFlag(value(section, " List3 Enabled"), false);
    settings.setFlag(value(section, " List4 Enabled"), false);
    settings.setFlag(value(section, " Next Round Visible"), false);
    settings.setFlag(value(section, " Next Round Enabled"), false);
    settings.setFlag(value(section, " End Tournament Visible"), false);
    settings.setFlag(value(section, " End Tournament Enabled"), false);
    settings.write(value(section, " Rating Comparator"), QStringLiteral("<"));
    settings.write(value(section, " Grade Comparator"), QStringLiteral("<"));
    settings.write(value(section, " Rating Value"), QString());
    settings.write(value(section, " Grade Value"), QString());
    settings.write(value(section, " Current Round"), QStringLiteral("1"));
    settings.setFlag(value(section, " Open"), false);
}

void writeOpen(SectionSettings& settings, int section, bool on)
{
    settings.setFlag(value(section, " Open"), on);
}

int removeLast(Database& db, SectionSettings& settings, int section)
{
    // Section 1 is never removed, so one section always stays; 0 or a negative number also returns
    // 0.
    if (section <= 1)
        return 0;
    // Both the player move and the new "Sections" come before the one commit, so an exception from
    // either skips the commit.
    Transaction tx(db);
    const int moved = playerrecords::emptySection(db, section);
    settings.write(QStringLiteral("Sections"), QString::number(section - 1));
    tx.commit();
    return moved;
}

void writePositioned(SectionSettings& settings, int sections)
{
    // Every section from 1 to sections is set to be paired and not started.
    for (int i = 1; i <= sections; ++i) {
        settings.setFlag(value(i, " Pair"), true);
        settings.setFlag(value(i, " Start"), false);
        settings.setFlag(value(i, " List1 Enabled"), true);
        settings.setFlag(value(i, " List3 Enabled"), false);
        settings.setFlag(value(i, " List4 Enabled"), false);
    }
    settings.setFlag(QStringLiteral("Spin Enabled"), true);
    settings.setFlag(QStringLiteral("Combo1 Enabled"), true);
}

void writePaired(SectionSettings& settings, int section)
{
    settings.setFlag(value(section, " Start"), true);
}

bool writePairingMethod(SectionSettings& settings, const QString& method, int sections)
{
    const QString name = QStringLiteral("Pairing Method");
    // Picking the stored method again returns before any write, so each section keeps its Pair and
    // Start flags.
    if (settings.read(name) == method)
        return false;
    settings.write(name, method);
    // The comparison is exact and case-sensitive, so only "Round Robin" itself turns the school
    // lockout off.
    if (method == QLatin1String("Round Robin"))
        settings.setFlag(QStringLiteral("School Lockout"), false);
    // Any real change of method resets each section to Pair on and Start off, so a round paired
    // under the old method must be paired again before it can start.
    for (int i = 1; i <= sections; ++i) {
        settings.setFlag(value(i, " Pair"), true);
        settings.setFlag(value(i, " Start"), false);
    }
    return true;
}

QStringList pairingMethods()
{
    return {QStringLiteral("Swiss"), QStringLiteral("Round Robin"), scoreGroupsFirst()};
}

QString scoreGroupsFirst()
{
    return QStringLiteral("Swiss (score groups first)");
}

bool lockoutAvoidOnly(SectionSettings& settings, int section)
{
    return settings.flag(value(section, kLockoutAvoid));
}

void writeLockoutAvoidOnly(SectionSettings& settings, int section, bool on)
{
    settings.setFlag(value(section, kLockoutAvoid), on);
}

double pairingByeScore(SectionSettings& settings, int section)
{
    // Only 0.5 and 1 are kept; every other number gives 0. For example, " 0.5 " trims to 0.5,
    // while "2" gives 0.
    const QString text = settings.read(value(section, kPairingByeScore)).trimmed();
    if (text.isEmpty())
        return 0;
    const double points = numbertext::decimalValue(text);
    return points == 0.5 || points == 1 ? points : 0;
}

void writePairingByeScore(SectionSettings& settings, int section, double points)
{
    // The text is trimmed so that pairingByeScore reads back the same number.
    settings.write(value(section, kPairingByeScore), numbertext::plainForm(points).trimmed());
}

} // namespace sectionstate
