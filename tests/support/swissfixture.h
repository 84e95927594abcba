#pragma once

#include "pairingengine/swisspairing.h"

#include <QList>
#include <QStringList>
#include <random>
#include <vector>

// What the Swiss pairing tests share: pairs written as text, and simulated players.

inline QString pairsText(const SwissResult& r)
{
    QStringList out;
    for (const SwissPair& p : r.pairs)
        out << QStringLiteral("%1:%2-%3").arg(p.board).arg(p.white).arg(p.black);
    return out.join(u' ');
}

inline QList<int> toList(const std::vector<int>& v)
{
    return QList<int>(v.begin(), v.end());
}

struct Simulated {
    SwissPlayer player;
    std::vector<int> opponents; // by round, 0 for none
    bool withdrawn = false;
};

// A school for a simulated player; some have none, and one form has no blank after its code.
inline QString schoolOf(std::mt19937& rng, bool oneSchoolHoldsMost = false)
{
    if (oneSchoolHoldsMost && rng() % 10 < 6)
        return QStringLiteral("LH - Lincoln High");
    static const char* const schools[] = {
        "LH - Lincoln High", "CH - Central High", "WA-West Academy", "", "NS - North School", ""};
    return QLatin1String(schools[rng() % 6]);
}
