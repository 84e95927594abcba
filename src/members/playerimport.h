#pragma once

#include "members/csvreader.h"
#include "members/memberrecord.h"
#include "members/playerregister.h"
#include "platform/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

// Bringing a roster or rating list kept as a spreadsheet (CSV with a header row) into the member
// register: first a plan of what would be added, updated and refused, then one transaction.
namespace playerimport {

// Rows between two reports of progress.
constexpr int kProgressEvery = 1000;

// How far a long read or write has come. The window shows it with Cancel; the core knows no
// widgets.
class Progress {
public:
    virtual ~Progress() = default;
    // A new stage of `total` steps.
    virtual void begin(const QString& label, qint64 total) = 0;
    // `done` steps of the stage so far; false when the operator cancelled.
    virtual bool advance(qint64 done) = 0;
};

// One data row as it will be written. Its values are kept packed: a roster of a million rows
// must fit in memory.
struct ImportRow {
    int line = 0;      // row of the file, the header row being 1
    qint64 member = 0; // the Ropers row it updates; 0 for a new member
    qint64 player = 0; // for a new member: a Players row without a member that becomes his
    bool windows1252 = false;
    QByteArray packed;

    struct Values {
        MemberRecord record; // names, address lines, city, state, zip code, rating
        playerregister::TournamentFields fields;
        QString ratingMark; // "P" for a provisional rating ("P12" with its games), else empty
    };
    Values values() const;
    void setValues(const Values& values);
};

struct Refusal {
    int line = 0;
    QString name; // as the row gives it, shortened
    QString reason;
    bool windows1252 = false;
};

struct Plan {
    QString error;          // why the file cannot be read; nothing else is set then
    bool cancelled = false; // the operator stopped the reading; nothing else is set then
    QList<ImportRow> additions;
    QList<ImportRow> updates;
    QList<Refusal> refused;
};

// What importing the CSV text would do to the register in db.
Plan plan(Database& db, const QString& text, Progress* progress = nullptr);
// The same for the records of a device.
Plan plan(Database& db, QIODevice& in, Progress* progress = nullptr);
// The same for a file; the error names the file when it cannot be read.
Plan planFile(Database& db, const QString& path, Progress* progress = nullptr);

// Writes the additions and updates in one transaction, Ropers and Players rows together. Throws
// DatabaseError with nothing written when any row fails; returns false with nothing written when
// the operator cancelled.
bool apply(Database& db, const Plan& plan, Progress* progress = nullptr);

// Lines for the confirmation: the refused rows first under a heading with their count ("3 Rows
// Refused:", then "Refused (row N): ... - reason"), then "Add: ..." and "Update: ...", each
// followed by " (read as Windows-1252)" when its row was not UTF-8. Made one by one, so a list of
// a million rows needs no million texts.
qsizetype summarySize(const Plan& plan);
QString summaryLine(const Plan& plan, qsizetype index);
QStringList summary(const Plan& plan);

// What a written import did: "6 Players Added", and "2 Players Updated" when it updated any.
QString doneMessage(const Plan& plan);

// The field of Players that keeps the mark of a provisional rating; an import adds it to a
// register made without it.
inline QString ratingMarkField()
{
    return QStringLiteral("Rating Mark");
}

// A rating as a roster writes it: the number, and the provisional mark ("1450P", "1450P12");
// nothing when it is no rating.
struct RatingText {
    double rating = 0;
    QString mark;
};
std::optional<RatingText> readRating(const QString& text);

} // namespace playerimport
