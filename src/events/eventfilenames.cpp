/*
 * Builds the names of an event's files from its number text and checks names that come back from
 * the settings or the directory. numberTextOf returns only digits or empty text, so every name
 * built from its result stays within one event's files.
 */
#include "events/eventfilenames.h"

namespace eventfiles {

QString numberText(int eventNumber)
{
    // The field is three wide and filled with '0': 7 gives "007", 42 gives "042", and 1000 gives
    // "1000".
    return QStringLiteral("%1").arg(eventNumber, 3, 10, QLatin1Char('0'));
}

QString numberTextOf(const QString& registrationFile)
{
    const qsizetype dot = registrationFile.indexOf(u'.');
    // For "R$TR012.DAT" the dot is at 7, so the part taken is three characters from index 4, which
    // is "012".
    const QString nnn = registrationFile.mid(4, dot < 0 ? -1 : dot - 4);
    if (nnn.isEmpty())
        return {};
    for (const QChar c : nnn) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return nnn;
}

bool isRegistrationFile(const QString& name)
{
    return name.startsWith(QLatin1String("R$TR"), Qt::CaseInsensitive) &&
           name.endsWith(QLatin1String(".DAT"), Qt::CaseInsensitive) &&
           name.indexOf(u'.') == name.size() - 4 && !numberTextOf(name).isEmpty();
}

QString registrationFile(const QString& nnn)
{
    return QStringLiteral("R$TR") + nnn + QStringLiteral(".DAT");
}

QString teamFile(const QString& nnn)
{
    return QStringLiteral("R#tr") + nnn + QStringLiteral(".DAT");
}

QString exceptionFile(const QString& nnn)
{
    return QStringLiteral("R#tr") + nnn + QStringLiteral("E.DAT");
}

QString jackpotFile(const QString& nnn)
{
    return QStringLiteral("R#tr") + nnn + QStringLiteral("J.DAT");
}

QString progressiveFile(const QString& nnn)
{
    return QStringLiteral("R#tr") + nnn + QStringLiteral("P.DAT");
}

QString handicapFile(const QString& nnn)
{
    return QStringLiteral("R@tr") + nnn + QStringLiteral(".DAT");
}

QString resultFile(const QString& nnn, int goRound)
{
    // Go-round 1 and lower give "A". Go-round 2 of event 001 gives "R#tr0012.DAT", which has the
    // same form as a name built from "0012".
    const QString round = goRound <= 1 ? QStringLiteral("A") : QString::number(goRound);
    return QStringLiteral("R#tr") + nnn + round + QStringLiteral(".DAT");
}

} // namespace eventfiles
