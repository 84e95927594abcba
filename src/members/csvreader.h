#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace playerimport {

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

} // namespace playerimport
