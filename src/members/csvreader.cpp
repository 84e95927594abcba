#include "members/csvreader.h"

#include "platform/textfile.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>

namespace playerimport {
namespace {

constexpr qint64 kChunk = 1 << 20;
// A line or record longer than this is no roster row; the rest of it is passed over, so a file
// without line breaks cannot fill the memory.
constexpr qsizetype kLongestLine = 16 << 20;
constexpr qsizetype kLongestRecord = 16 << 20;

QString decoded(const QByteArray& bytes, bool& windows1252)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    windows1252 = utf8.hasError();
    return windows1252 ? textfile::decodeLine(bytes) : text;
}

} // namespace

CsvReader::CsvReader(QIODevice& in) : in_(in)
{
    bufferStart_ = in_.pos();
}

qint64 CsvReader::position() const
{
    return bufferStart_ + at_;
}

bool CsvReader::fill()
{
    if (end_)
        return false;
    buffer_.remove(0, at_);
    bufferStart_ += at_;
    at_ = 0;
    const qsizetype old = buffer_.size();
    buffer_.resize(old + kChunk);
    qint64 got = in_.read(buffer_.data() + old, kChunk);
    if (got < 0) {
        failed_ = true;
        got = 0;
    }
    buffer_.resize(old + qsizetype(got));
    end_ = got == 0;
    return !end_;
}

void CsvReader::rewind(qint64 position)
{
    buffer_.clear();
    at_ = 0;
    end_ = false;
    skipping_ = false;
    bufferStart_ = position;
    if (!in_.seek(position))
        failed_ = end_ = true;
}

// One line of bytes with its end (CR LF, LF or CR); false at the end of the file. A line longer
// than kLongestLine comes cut, the rest of it passed over.
bool CsvReader::nextLine(QByteArray& line, bool& cut)
{
    cut = false;
    qsizetype from = at_;
    for (;;) {
        const char* d = buffer_.constData();
        const qsizetype n = buffer_.size();
        qsizetype i = from;
        while (i < n && d[i] != '\n' && d[i] != '\r')
            ++i;
        // A CR at the end of the buffer may be the first half of CR LF.
        if (i < n && (d[i] == '\n' || i + 1 < n || end_)) {
            qsizetype stop = i + 1;
            if (d[i] == '\r' && stop < n && d[stop] == '\n')
                ++stop;
            if (skipping_) {
                skipping_ = false;
                at_ = from = stop;
                continue;
            }
            line = buffer_.mid(at_, stop - at_);
            at_ = stop;
            return true;
        }
        if (end_) {
            const bool rest = at_ < n && !skipping_;
            if (rest)
                line = buffer_.mid(at_);
            at_ = n;
            skipping_ = false;
            return rest;
        }
        if (skipping_) {
            at_ = i;
        } else if (i - at_ > kLongestLine) {
            line = buffer_.mid(at_, kLongestLine);
            at_ = i;
            skipping_ = cut = true;
            return true;
        }
        const qsizetype scanned = i - at_;
        fill();
        from = at_ + scanned;
    }
}

bool CsvReader::next(CsvRecord& record)
{
    record = CsvRecord{};
    QString field;
    bool quoted = false;
    bool started = false; // the field began with a quote, so it counts even when empty
    qsizetype characters = 0;
    qint64 start = position();
    auto append = [&](QChar c) {
        if (characters++ < kLongestRecord)
            field.append(c);
        else
            record.tooLong = true;
    };
    QByteArray bytes;
    for (;;) {
        bool cut = false;
        if (!nextLine(bytes, cut)) {
            if (field.isEmpty() && record.fields.isEmpty() && !started)
                return false;
            if (quoted && !lineQuotes_) {
                // No quote closes it: read its lines again, quotes ending with each line.
                lineQuotes_ = true;
                rewind(start);
                record = CsvRecord{};
                field.clear();
                quoted = started = false;
                characters = 0;
                continue;
            }
            record.unclosedQuote = quoted;
            break;
        }
        record.tooLong = record.tooLong || cut;
        bool windows1252 = false;
        QString line = decoded(bytes, windows1252);
        record.windows1252 = record.windows1252 || windows1252;
        if (firstLine_) {
            firstLine_ = false;
            if (line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
        }
        bool ended = false;
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n && !ended; ++i) {
            const QChar c = line[i];
            const bool lineEnd = c == QLatin1Char('\r') || c == QLatin1Char('\n');
            if (quoted && lineEnd && lineQuotes_) {
                record.unclosedQuote = true;
                ended = true;
            } else if (quoted) {
                if (c != QLatin1Char('"'))
                    append(c);
                else if (i + 1 < n && line[i + 1] == QLatin1Char('"'))
                    append(line[++i]);
                else
                    quoted = false;
            } else if (c == QLatin1Char('"')) {
                quoted = started = true;
            } else if (c == QLatin1Char(',')) {
                record.fields.append(field);
                field.clear();
                started = false;
            } else if (lineEnd) {
                ended = true;
            } else {
                append(c);
            }
        }
        if (!ended && quoted && !lineQuotes_)
            continue; // the quoted field goes on in the next line
        if (!ended && quoted)
            record.unclosedQuote = true;
        if (record.fields.isEmpty() && field.isEmpty() && !started) {
            record = CsvRecord{}; // a blank line
            start = position();
            characters = 0;
            continue;
        }
        break;
    }
    record.fields.append(field);
    record.row = ++rows_;
    return true;
}

QList<QStringList> parseCsv(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    QList<QStringList> records;
    CsvRecord record;
    while (reader.next(record))
        records.append(record.fields);
    return records;
}

} // namespace playerimport
