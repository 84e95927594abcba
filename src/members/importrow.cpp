/*
 * Packs an import row's member and tournament values into one byte array and unpacks them again.
 * setValues writes fourteen values in a fixed order, and values reads them back in exactly that
 * order, so the two lists must change together. Each value is stored as UTF-8 text after its
 * length. Numbers are stored as their text, and a null number is stored as empty text.
 */
#include "members/playerimport.h"

#include <QLocale>

namespace playerimport {
namespace {

// The packed values: each text as UTF-8 after its length (seven bits a byte, low bits first);
// a number as its shortest exact text, a null number as empty text.
void put(QByteArray& out, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    auto length = quint64(utf8.size());
    // The do-while writes at least one byte, so an empty or null text packs as the single byte 0.
    do {
        const auto low = char(length & 0x7f);
        length >>= 7;
        // Every length byte but the last has its high bit set. For example, a length of 300
        // becomes 0xAC and then 0x02.
        out.append(length ? char(low | 0x80) : low);
    } while (length);
    out.append(utf8);
}

void putNumber(QByteArray& out, const QVariant& number)
{
    // The shortest exact text reads back as the same double in number(); for example, 1500.0 packs
    // as "1500".
    put(out, number.isNull()
                 ? QString()
                 : QString::number(number.toDouble(), 'g', QLocale::FloatingPointShortest));
}

// at is the next byte to read, and it is shared by successive text and number calls, so the values
// must be read in packing order.
struct Unpacker {
    const QByteArray& in;
    qsizetype at = 0;

    QString text()
    {
        quint64 length = 0;
        // Each byte adds seven higher bits to the length until a byte without the high bit is
        // read; the loop also stops at the end of the buffer.
        for (int shift = 0; at < in.size(); shift += 7) {
            const auto byte = quint8(in[at++]);
            length |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                break;
        }
        const QString value = QString::fromUtf8(in.constData() + at, qsizetype(length));
        at += qsizetype(length);
        return value;
    }
    QVariant number()
    {
        const QString value = text();
        // Empty text comes back as a null QVariant, the inverse of putNumber.
        return value.isEmpty() ? QVariant() : QVariant(value.toDouble());
    }
};

} // namespace

ImportRow::Values ImportRow::values() const
{
    Values v;
    Unpacker in{packed};
    MemberRecord& r = v.record;
    r.lastName = in.text();
    r.firstName = in.text();
    r.address1 = in.text();
    r.address2 = in.text();
    r.city = in.text();
    r.state = in.text();
    r.zipCode = in.text();
    r.rating = in.number();
    playerregister::TournamentFields& f = v.fields;
    f.uscfId = in.text();
    f.school = in.text();
    f.team = in.text();
    f.grade = in.text();
    f.feesDue = in.number();
    v.ratingMark = in.text();
    return v;
}

void ImportRow::setValues(const Values& v)
{
    packed.clear();
    const MemberRecord& r = v.record;
    const playerregister::TournamentFields& f = v.fields;
    for (const QString* text :
         {&r.lastName, &r.firstName, &r.address1, &r.address2, &r.city, &r.state, &r.zipCode})
        put(packed, *text);
    putNumber(packed, r.rating);
    for (const QString* text : {&f.uscfId, &f.school, &f.team, &f.grade})
        put(packed, *text);
    putNumber(packed, f.feesDue);
    put(packed, v.ratingMark);
    // squeeze releases the spare capacity that the appends left behind.
    packed.squeeze();
}

} // namespace playerimport
