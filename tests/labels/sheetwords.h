#pragma once

// What a printed label sheet holds, read back from its PDF with `pdftotext -bbox`: every word
// with its box in points from the paper's edge, beside the physical labels of the stock.
#include "labels/labelprint.h"
#include "labels/labelstore.h"
#include "support/pdfwords.h"
#include "support/testdir.h"

#include <QMap>
#include <QRectF>
#include <QTest>
#include <cmath>

namespace sheetwords {

using pdfwords::Word;
using pdfwords::wordsOf;

// The physical label at a position of the sheet (counted from 1 down the columns), in points
// from the paper's edge.
inline QRectF labelAt(const LabelStock& s, int position)
{
    const int c = (position - 1) / s.rows;
    const int r = (position - 1) % s.rows;
    return QRectF((s.marginL + c * (double(s.labelWidth) + s.columnSpacing)) * 72,
                  (s.marginT + r * (double(s.labelHeight) + s.rowSpacing)) * 72,
                  double(s.labelWidth) * 72, double(s.labelHeight) * 72);
}

// The position of the label a box lies wholly inside; 0 when it lies inside none.
inline int positionOf(const LabelStock& s, const QRectF& box)
{
    for (int p = 1; p <= s.columns * s.rows; ++p) {
        if (labelAt(s, p).contains(box))
            return p;
    }
    return 0;
}

// The words of one page, label by label; words outside every label under position 0.
inline QMap<int, QList<Word>> byLabel(const LabelStock& s, const QList<Word>& words, int page)
{
    QMap<int, QList<Word>> labels;
    for (const Word& w : words) {
        if (w.page == page)
            labels[positionOf(s, w.box)].append(w);
    }
    return labels;
}

// A label's lines of words, top to bottom, each the box around its words.
inline QList<QRectF> linesOf(const QList<Word>& words)
{
    QMap<long, QRectF> lines; // by baseline, near enough
    for (const Word& w : words) {
        QRectF& line = lines[std::lround(w.box.bottom())];
        line = line.isNull() ? w.box : line.united(w.box);
    }
    return lines.values();
}

// Checks that the lines stand centred in the label: each across, the block of them down, within
// a point.
inline void verifyCentred(const QRectF& label, const QList<QRectF>& lines)
{
    QRectF block;
    for (const QRectF& line : lines) {
        QVERIFY2(std::abs(line.center().x() - label.center().x()) <= 1.0,
                 qPrintable(QStringLiteral("line centre %1, label centre %2")
                                .arg(line.center().x())
                                .arg(label.center().x())));
        block = block.isNull() ? line : block.united(line);
    }
    QVERIFY2(std::abs(block.center().y() - label.center().y()) <= 1.0,
             qPrintable(QStringLiteral("block centre %1, label centre %2")
                            .arg(block.center().y())
                            .arg(label.center().y())));
}

inline LabelStock shippedStock(const QString& name)
{
    LabelStock stock;
    stock.name = name;
    labelstore::readStock(TestProgram::sourcePath(QStringLiteral("data/LABELS.INI")), stock);
    return stock;
}

// Members whose lines run from short to nearly the width of a 2 5/8" label at 12 point, every
// third with a second address line.
inline QList<labelprint::Member> members(int count)
{
    const char* firsts[] = {"Al", "Bartholomew", "Cy", "Dolores", "Evangeline", "Fritz"};
    const char* lasts[] = {"Featherstonehaugh", "Ng", "Quintanilla", "Orr", "Whitfield"};
    const char* streets[] = {"1234 Mountain View Road", "5 Elm St", "88 Prairie Wind Drive"};
    QList<labelprint::Member> out;
    for (int i = 0; i < count; ++i) {
        labelprint::Member m;
        m.firstName = QLatin1String(firsts[i % 6]);
        m.lastName = QLatin1String(lasts[i % 5]);
        m.address1 = QLatin1String(streets[i % 3]);
        if (i % 3 == 0)
            m.address2 = QStringLiteral("Apartment %1B").arg(i);
        m.city = i % 2 ? QStringLiteral("Cheyenne") : QStringLiteral("Rock Springs");
        m.state = QStringLiteral("WY");
        m.zipCode = QStringLiteral("%1").arg(82001 + i);
        out.append(m);
    }
    return out;
}

inline labelprint::MemberSource sourceOf(const QList<labelprint::Member>& list)
{
    auto next = std::make_shared<qsizetype>(0);
    return [list, next](labelprint::Member& m) {
        if (*next >= list.size())
            return false;
        m = list[(*next)++];
        return true;
    };
}

} // namespace sheetwords
