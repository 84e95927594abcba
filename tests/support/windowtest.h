#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractItemView;
class QModelIndex;
class QPushButton;
class RuleEdit;

// Window tests find the program's windows and controls by their objectName, as the forms name
// them, and work them with the mouse and keys as the operator would.

// The shown top-level window of that name, or none.
QWidget* window(const char* name);

// A control of the window; a missing one stops the test.
template <typename T = QWidget> T* control(QWidget* w, const QString& name)
{
    auto* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QPushButton* button(QWidget* w, const QString& name);
RuleEdit* field(QWidget* w, const char* name);

void click(QWidget* w, const char* name);
void trigger(QWidget* w, const char* name);
// Keys into a field, after what it holds.
void type(QWidget* w, const char* name, const QString& keys);
// Keys into an emptied field.
void retype(QWidget* w, const char* name, const QString& keys);

// The lists are "List1", "List2", ... or control arrays such as "List1_3".
QAbstractItemView* list(QWidget* w, int number);
// The row of the list showing exactly the entry; a missing one stops the test.
QModelIndex row(QAbstractItemView* list, const QString& entry);
QStringList texts(QWidget* w, const QString& listName);
QStringList texts(QWidget* w, int number);
// Every row of a grid, its empty cells as empty texts.
std::vector<QStringList> tableRows(QWidget* w, const QString& gridName);
// Selects the entries with the mouse: a click, then Ctrl+clicks.
void select(QWidget* w, int number, const QStringList& entries);
void doubleClick(QWidget* w, int number, const QString& entry);

// Saves a picture of the window to look at when CORRAVIN_SCREENSHOTS names a folder.
void shoot(QWidget* w, const char* name);

// Closes every top-level window but the one kept, and lets Qt delete them, so that windows go
// before the program state they use. Windows that open others as they close need more rounds.
void closeWindowsBut(const QWidget* kept, int rounds = 3);
// Between tests: every window closed and deleted once the events of its closing are handled.
void closeAllWindows();
