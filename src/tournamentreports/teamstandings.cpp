/*
 * Gathers players from one or more sections into school teams, ranks the teams, and exports or
 * prints them. members reads each section's standings together with each player's school and
 * section title. rank groups those Members by school name, folding blanks and case, and sums the
 * best teamSize scores of each school. Teams are then ordered by that score, the next player's
 * score and Solkoff. The team size is a stored setting, either per section or for all sections
 * when section is 0 or less.
 */
#include "tournamentreports/teamstandings.h"

#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/reporttext.h"
#include "tournamentreports/tournamentprint.h"

#include <algorithm>
#include <map>
#include <tuple>

using reporttext::blanks;
using reporttext::exactly;
using reporttext::fullName;
using reporttext::oneDecimal;

namespace teamstandings {

namespace {

QString sizeName(int section)
{
    return section > 0 ? SectionSettings::sectionValue(section, QStringLiteral(" Team Size"))
                       : QStringLiteral("All Sections Team Size");
}

// The same school however its name was typed.
QString schoolKey(const QString& name)
{
    // "Lincoln  High " and "lincoln high" share one key.
    return name.simplified().toCaseFolded();
}

auto playerKeys(const standings::Entry& e)
{
    return std::make_tuple(e.score, e.modifiedMedian, e.solkoff, e.cumulative,
                           e.opponentsCumulative, e.rating);
}

auto teamKeys(const Team& t)
{
    return std::make_tuple(t.score, t.nextScore, t.solkoff);
}

QString countedText(const Counted& c, bool showSections)
{
    QString text = fullName(c.lastName, c.firstName) + u' ' + oneDecimal(c.score);
    if (showSections)
        text += QStringLiteral(" (") + c.sectionTitle.trimmed() + u')';
    return text;
}

} // namespace

int teamSize(SectionSettings& settings, int section)
{
    const int size = settings.number(sizeName(section));
    // Any stored size outside 1 to kMaxTeamSize gives kDefaultTeamSize.
    return size >= 1 && size <= kMaxTeamSize ? size : kDefaultTeamSize;
}

void writeTeamSize(SectionSettings& settings, int section, int size)
{
    // Sizes are clamped into 1 to kMaxTeamSize before they are written, so teamSize reads back the
    // same value.
    settings.write(sizeName(section), QString::number(std::clamp(size, 1, kMaxTeamSize)));
}

std::vector<Team> rank(const std::vector<Member>& members, int teamSize)
{
    std::map<QString, std::vector<const Member*>> schools;
    std::map<QString, QString> shownName;
    for (const Member& m : members) {
        // Players without a school name join no team. The first spelling met for a school becomes
        // its shown name.
        const QString name = tournamentprint::schoolName(m.school).simplified();
        if (name.isEmpty())
            continue;
        const QString key = schoolKey(name);
        schools[key].push_back(&m);
        shownName.emplace(key, name);
    }
    std::vector<Team> teams;
    for (auto& [key, players] : schools) {
        // The best first, as the standings place them.
        std::stable_sort(players.begin(), players.end(), [](const Member* a, const Member* b) {
            // Ties keep the members' order: section by section as passed in, and each section in
            // its standings order.
            return playerKeys(a->entry) > playerKeys(b->entry);
        });
        Team team;
        team.school = shownName[key];
        team.players = int(players.size());
        for (size_t i = 0; i < players.size(); ++i) {
            const standings::Entry& e = players[i]->entry;
            // Counting stops at teamSize, and the next player's score becomes nextScore; it stays
            // at the Team default when the school has no more players. With size 4 and six
            // players, the top four scores are summed and the fifth gives nextScore. players still
            // counts all six.
            if (int(i) == teamSize) {
                team.nextScore = e.score;
                break;
            }
            team.score += e.score;
            team.solkoff += e.solkoff;
            team.counted.push_back(
                {e.lastName, e.firstName, players[i]->sectionTitle, e.score, e.solkoff});
        }
        teams.push_back(std::move(team));
    }
    // Teams equal on all three keys are ordered by school name, ignoring case, and share a place,
    // as in the player standings.
    std::stable_sort(teams.begin(), teams.end(), [](const Team& a, const Team& b) {
        if (teamKeys(a) != teamKeys(b))
            return teamKeys(a) > teamKeys(b);
        return QString::compare(a.school, b.school, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < teams.size(); ++i) {
        const bool tied = i > 0 && teamKeys(teams[i]) == teamKeys(teams[i - 1]);
        teams[i].place = tied ? teams[i - 1].place : int(i) + 1;
    }
    return teams;
}

std::vector<Member> members(Database& db, const std::vector<int>& sections)
{
    SectionSettings settings(db);
    std::vector<Member> out;
    for (const int section : sections) {
        std::map<int, QString> schools;
        Statement st = playerrecords::rankedPlayers(db, section);
        while (st.step())
            schools[int(st.integer(1))] = st.text(5);
        const QString title =
            settings.read(SectionSettings::sectionValue(section, QStringLiteral(" Title")));
        for (standings::Entry& e : standings::rank(standings::sectionPlayers(db, section)))
            out.push_back({schools[e.rank], section, title, std::move(e)});
    }
    return out;
}

ExportTable table(const std::vector<Team>& teams, const QString& caption, bool showSections)
{
    ExportTable t;
    t.caption = caption;
    t.headers = QStringList{QStringLiteral("Place"),   QStringLiteral("School"),
                            QStringLiteral("Score"),   QStringLiteral("Next Player"),
                            QStringLiteral("Solkoff"), QStringLiteral("Players"),
                            QStringLiteral("Counted")};
    for (const Team& team : teams) {
        QStringList counted;
        // The counted players join into one cell, separated by "; ", each with its score and, when
        // asked, its section title.
        for (const Counted& c : team.counted)
            counted << countedText(c, showSections);
        t.rows << QStringList{QString::number(team.place),
                              team.school,
                              oneDecimal(team.score),
                              oneDecimal(team.nextScore),
                              oneDecimal(team.solkoff),
                              QString::number(team.players),
                              counted.join(QStringLiteral("; "))};
    }
    return t;
}

QString headingLine()
{
    return QStringLiteral("Place  School                         Players  Score   Next   Solk");
}

QStringList teamLines(const Team& team, bool showSections)
{
    // Widths match headingLine: 5 for the place, two blanks, 30 for the school, then right-aligned
    // players and scores.
    QStringList lines{QString::number(team.place).rightJustified(5) + QStringLiteral("  ") +
                      exactly(team.school, 30) + QString::number(team.players).rightJustified(8) +
                      oneDecimal(team.score, 7) + oneDecimal(team.nextScore, 7) +
                      oneDecimal(team.solkoff, 7)};
    for (const Counted& c : team.counted)
        lines << blanks(9) + countedText(c, showSections).left(70);
    return lines;
}

void print(Printer& printer, const tournamentprint::Heading& heading,
           const std::vector<Team>& teams, bool showSections)
{
    std::vector<QStringList> lines;
    // every collects all printed lines, so the type is sized on the widest line of any team.
    QStringList every{headingLine()};
    for (const Team& team : teams) {
        lines.push_back(teamLines(team, showSections));
        every << lines.back();
    }
    const double size =
        reporttext::fittingSize(printer, reporttext::courier(12), every, printer.pageWidth());
    tournamentprint::Pages pages(printer, heading, [size](tournamentprint::Pages& p) {
        p.printer().setFont(reporttext::courier(size));
        p.line(headingLine());
        p.emptyLine();
    });
    for (const QStringList& team : lines) {
        // Line by line, so that a large team never runs past the bottom of a page.
        for (const QString& line : team) {
            pages.entry(1);
            pages.line(line);
        }
        // A blank line separates each team from the next.
        pages.entry(1);
        pages.emptyLine();
    }
    pages.finish();
}

} // namespace teamstandings
