#pragma once

#include <QString>

// The names of every file of one team-roping event, all built from the event's number text nnn
// (the three or more digits of its registration file name "R$TRnnn.DAT").
namespace eventfiles {

// "001" for 1; at least three digits (1000 gives "1000").
QString numberText(int eventNumber);

// The number text of a registration file name: the part between its fourth character and the
// ".". Empty when that part is not digits, so no name built from it can reach another event.
QString numberTextOf(const QString& registrationFile);

QString registrationFile(const QString& nnn); // "R$TR" + nnn + ".DAT"
QString teamFile(const QString& nnn);         // "R#tr" + nnn + ".DAT"
QString exceptionFile(const QString& nnn);    // "R#tr" + nnn + "E.DAT"
QString jackpotFile(const QString& nnn);      // "R#tr" + nnn + "J.DAT"
QString progressiveFile(const QString& nnn);  // "R#tr" + nnn + "P.DAT"
QString handicapFile(const QString& nnn);     // "R@tr" + nnn + ".DAT"
// Go-round 1: "R#tr" + nnn + "A.DAT"; go-round r > 1: "R#tr" + nnn + r + ".DAT".
QString resultFile(const QString& nnn, int goRound);

// Whether a name is a registration file name "R$TR" + digits + ".DAT" (any case), so that a name
// from the settings or the directory can never point outside the program directory.
bool isRegistrationFile(const QString& name);

inline QString directoryFile()
{
    return QStringLiteral("R$TRDB.DAT");
}

} // namespace eventfiles
