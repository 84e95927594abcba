#pragma once

#include <QTableWidget>

// The event list of the event windows: no fixed rows or columns, six columns of which the first
// holds the event name and the second its registration file, dark blue text.
namespace eventgrid {

QTableWidget* create(QWidget* parent);
// Column widths as fractions of the window's inner width at design time (7455 twips), so the
// name column is wider than the grid and the file column is reached by scrolling.
void setColumnWidths(QTableWidget* grid);
// One row per directory line: the name before the first ";" and the rest of the line.
void fill(QTableWidget* grid, const QStringList& directory);
QString text(const QTableWidget* grid, int row, int column);

} // namespace eventgrid

// Names and IDs refuse ";", which would end the field in its line: a typed ";" or a pasted text
// holding one is dropped with a beep, as every other refused key.
class Prompter;
class QLineEdit;
void refuseSemicolons(QLineEdit* field, Prompter& prompter);
