#pragma once

#include "results/trresult.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// Working the result posting screen as the operator does, for the window tests.
namespace postingscreen {

template <typename T> T* child(QWidget* w, const QString& name)
{
    T* found = w->findChild<T*>(name);
    if (!found)
        qWarning("missing control %s", qPrintable(name));
    return found;
}

inline QString cellText(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Clicks a cell and types an entry into the edit box that opens over it.
inline void post(TRResult& window, int row, int column, const QString& text)
{
    auto* grid = child<QTableWidget>(&window, QStringLiteral("Grid1"));
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    auto* edit = child<QLineEdit>(&window, QStringLiteral("Text1"));
    QVERIFY(edit->isVisible());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!edit->isVisible());
}

// Types the usual jackpot into the jackpot screen: $1,000 paying 50 %, 30 % and $200.
inline void typeExampleJackpot(QWidget* jackpot)
{
    QTest::keyClicks(child<QLineEdit>(jackpot, QStringLiteral("TotalJackpot")),
                     QStringLiteral("1000"));
    QTest::keyClicks(child<QLineEdit>(jackpot, QStringLiteral("Amount_1")), QStringLiteral("50"));
    child<QRadioButton>(jackpot, QStringLiteral("Percent_1"))->click();
    QTest::keyClicks(child<QLineEdit>(jackpot, QStringLiteral("Amount_2")), QStringLiteral("30"));
    child<QRadioButton>(jackpot, QStringLiteral("Percent_2"))->click();
    QTest::keyClicks(child<QLineEdit>(jackpot, QStringLiteral("Amount_3")), QStringLiteral("200"));
}

} // namespace postingscreen
