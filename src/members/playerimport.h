#pragma once

#include "members/memberrecord.h"
#include "members/playerregister.h"
#include "platform/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Bringing a roster or rating list kept as a spreadsheet (CSV with a header row) into the member
// register: first a plan of what would be added, updated and refused, then one transaction.
namespace playerimport {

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

// One record of the file. Lines are decoded one by one: UTF-8 (a byte order mark at the start
// dropped), a line that is not UTF-8 as Windows-1252. Commas separate fields; fields in double
// quotes may hold commas, line breaks and doubled quotes; CR LF, LF or CR end a record. Blank
// lines are skipped.
struct CsvRecord {
    int row = 0; // the header being 1
    QStringList fields;
    bool windows1252 = false; // a line of it was not UTF-8
    // A quote that no later quote of the file closes: the record is its first line alone, and
    // the lines after it are read again with quotes closed at each line's end.
    bool unclosedQuote = false;
    bool tooLong = false; // longer than any roster row; the rest of it was passed over
};

// Reads records one by one from a device open for reading.
class CsvReader {
public:
    explicit CsvReader(QIODevice& in);
    // The next record; false at the end of the file or on a read error.
    bool next(CsvRecord& record);
    bool failed() const { return failed_; }
    qint64 position() const; // bytes read so far

private:
    bool nextLine(QByteArray& line, bool& cut);
    bool fill();
    void rewind(qint64 position);

    QIODevice& in_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qint64 bufferStart_ = 0; // file position of buffer_[0]
    bool end_ = false;
    bool failed_ = false;
    bool skipping_ = false; // passing over the rest of a line too long
    bool firstLine_ = true;
    bool lineQuotes_ = false; // after an unclosed quote: quotes end with the line
    int rows_ = 0;
};

// Every record of the bytes (tests and tools).
QList<QStringList> parseCsv(const QByteArray& bytes);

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

// Lines for the confirmation: "Add: ...", "Update: ...", "Refused (row N): ... - reason", each
// followed by " (read as Windows-1252)" when its row was not UTF-8. Made one by one, so a list of
// a million rows needs no million texts.
qsizetype summarySize(const Plan& plan);
QString summaryLine(const Plan& plan, qsizetype index);
QStringList summary(const Plan& plan);

} // namespace playerimport
