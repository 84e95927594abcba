#pragma once

#include <QList>
#include <QString>
#include <optional>

// One drawn team: its number text and the entry texts of its header and heeler.
struct Team {
    QString number;
    QString header;
    QString heeler;
    bool operator==(const Team&) const = default;
};

using TeamList = QList<Team>;

// Entry text: how one roper stands in the drawing, the team file and the printed team list:
// the rating as "00.0", two blanks, the name ("03.5  JOHN SMITH").
namespace entrytext {

QString make(double rating, const QString& name);
// The rating: the text before the first blank, read as a number.
double rating(const QString& entry);
// The name: the text after the first blank, trimmed.
QString name(const QString& entry);

} // namespace entrytext

// The team file: one line per team in running order, ";" + number + ";" + header + ";" + heeler.
namespace teamfile {

// Nothing when the file does not exist; an empty list for an empty file.
std::optional<TeamList> read(const QString& path);
bool write(const QString& path, const TeamList& teams);

} // namespace teamfile
