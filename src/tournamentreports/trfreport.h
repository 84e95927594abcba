#pragma once

#include "tournamentreports/crosstable.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The FIDE tournament report file (TRF-16) of one section: fixed columns, one "001" line per
// player with every round's opponent, colour and result, so that rating bodies and independent
// pairing checkers can read the tournament.
namespace trfreport {

struct Header {
    QString tournamentName;
    QString city;
    QDate start;
    QDate end;
    QString type;                               // the pairing method
    QString arbiter;                            // the director
    QString federation = QStringLiteral("USA"); // the players are rated by US Chess
};

// A schedule date "MM/DD/YYYY" (or "MM/DD/YY"); invalid when unreadable.
QDate scheduleDate(const QString& text);

// The player line of one crosstable line (without its line end).
QString playerLine(const crosstable::Line& line);

// The whole file: the tournament lines (with the federation and the round dates), then one
// player line per player in starting-rank order; CR LF after every line, UTF-8 as the pairing
// engines that read the format expect (they count columns in characters).
QByteArray file(const Header& header, const crosstable::Table& table);

} // namespace trfreport
