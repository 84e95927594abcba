/*
 * Implements the window-test helpers. Every lookup goes through control, which finds a child by
 * objectName and type and ends the whole process through qFatal when none matches. Input goes
 * through QTest mouse and key events on the real widgets. The close helpers flush Qt's deferred
 * deletes, so the windows are gone before the next step.
 */
#include "support/windowtest.h"

#include "members/ruleedit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Hidden windows with the name are skipped; the first shown one, in topLevelWidgets order, is
// returned.
QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

QPushButton* button(QWidget* w, const QString& name)
{
    return control<QPushButton>(w, name);
}

RuleEdit* field(QWidget* w, const char* name)
{
    return control<RuleEdit>(w, QLatin1String(name));
}

void click(QWidget* w, const char* name)
{
    control<QAbstractButton>(w, QLatin1String(name))->click();
}

void trigger(QWidget* w, const char* name)
{
    control<QAction>(w, QLatin1String(name))->trigger();
}

void type(QWidget* w, const char* name, const QString& keys)
{
    // keyClicks types at the current cursor, so the keys add to what the field already holds.
    QTest::keyClicks(field(w, name), keys);
}

void retype(QWidget* w, const char* name, const QString& keys)
{
    field(w, name)->clear();
    type(w, name, keys);
}

QAbstractItemView* list(QWidget* w, int number)
{
    return control<QAbstractItemView>(w, QStringLiteral("List%1").arg(number));
}

QModelIndex row(QAbstractItemView* list, const QString& entry)
{
    const QAbstractItemModel* model = list->model();
    // Searches column 0 from the first row for one exact match of the display text.
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no entry %s in %s", qPrintable(entry), qPrintable(list->objectName()));
    return found.first();
}

QStringList texts(QWidget* w, const QString& listName)
{
    const QAbstractItemModel* model = control<QAbstractItemView>(w, listName)->model();
    QStringList out;
    // Only column 0 of each row is read.
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

QStringList texts(QWidget* w, int number)
{
    return texts(w, QStringLiteral("List%1").arg(number));
}

std::vector<QStringList> tableRows(QWidget* w, const QString& gridName)
{
    auto* grid = control<QTableWidget>(w, gridName);
    std::vector<QStringList> out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c)
            row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        out.push_back(row);
    }
    return out;
}

void select(QWidget* w, int number, const QStringList& entries)
{
    QAbstractItemView* l = list(w, number);
    // The old selection is cleared first. The first entry gets a plain click and each later one a
    // Ctrl+click: {"A","B"} clicks A, then Ctrl+clicks B, leaving both selected.
    l->clearSelection();
    Qt::KeyboardModifiers keys;
    for (const QString& entry : entries) {
        const QPoint at = l->visualRect(row(l, entry)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, keys, at);
        keys = Qt::ControlModifier;
    }
}

void doubleClick(QWidget* w, int number, const QString& entry)
{
    QAbstractItemView* l = list(w, number);
    const QPoint at = l->visualRect(row(l, entry)).center();
    // A single click comes before the double-click, so the list sees the entry pressed first, as
    // it would from the operator.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}

void shoot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("CORRAVIN_SCREENSHOTS");
    // Without the variable, no picture is taken.
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

void closeWindowsBut(const QWidget* kept, int rounds)
{
    // Each round closes every other top-level window, then runs the pending deferred deletes.
    // Windows opened while others close are caught in the next round, for up to `rounds` rounds.
    for (int round = 0; round < rounds; ++round) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != kept)
                w->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void closeAllWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    // Pending events run first, so the close handling can post its deletes before they are
    // flushed.
    QTest::qWait(0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
