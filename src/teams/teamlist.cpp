/*
 * Converts a roper's rating and name to and from the one entry text, and reads and writes the team
 * file as lines of semicolon-separated fields. The entry helpers are independent of the file
 * functions. `read` drops the first character of each line, so it expects the leading ";" that
 * `write` puts there.
 */
#include "teams/teamlist.h"

#include "platform/numbertext.h"
#include "platform/textfile.h"

#include <cmath>

namespace entrytext {

QString make(double rating, const QString& name)
{
    // Halves round away from zero, as the "00.0" pattern always did.
    const double tenths = std::floor(std::abs(rating) * 10.0 + 0.5) / 10.0;
    QString text = QString::number(tenths, 'f', 1);
    if (text.size() < 4)
        text.prepend(QString(4 - text.size(), u'0'));
    if (rating < 0)
        text.prepend(u'-');
    return text + QStringLiteral("  ") + name;
}

double rating(const QString& entry)
{
    // With no blank, the whole entry is read as the rating.
    const qsizetype blank = entry.indexOf(u' ');
    return numbertext::decimalValue(blank < 0 ? entry : entry.left(blank));
}

QString name(const QString& entry)
{
    const qsizetype blank = entry.indexOf(u' ');
    // `make` puts two blanks after the rating, so `mid` starts with a blank, which `trimmed`
    // removes. An entry with no blank has an empty name.
    return blank < 0 ? QString() : entry.mid(blank + 1).trimmed();
}

} // namespace entrytext

namespace teamfile {

std::optional<TeamList> read(const QString& path)
{
    const auto lines = textfile::readLines(path);
    if (!lines)
        return std::nullopt;
    TeamList teams;
    for (const QString& line : *lines) {
        if (line.isEmpty())
            continue;
        // `value` turns missing fields into empty texts, and any fields after the third are
        // ignored.
        const QStringList fields = line.mid(1).split(u';');
        teams.append({fields.value(0), fields.value(1), fields.value(2)});
    }
    return teams;
}

bool write(const QString& path, const TeamList& teams)
{
    QStringList lines;
    lines.reserve(teams.size());
    for (const Team& team : teams)
        lines.append(u';' + team.number + u';' + team.header + u';' + team.heeler);
    return textfile::writeLines(path, lines);
}

} // namespace teamfile
