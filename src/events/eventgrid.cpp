/*
 * Sets up and fills the event list table that the event windows share, and gives name fields a
 * validator that turns away ";". Rows are split with eventdirectory::splitLine, so the grid and
 * the file agree on where a name ends. setColumnWidths reads the grid's current width, so it gives
 * the intended widths only once the grid has its final size.
 */
#include "events/eventgrid.h"

#include "events/eventdirectory.h"
#include "platform/prompter.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QValidator>
#include <cmath>

namespace eventgrid {
namespace {

constexpr double kDesignInnerWidth = 7455;

double fraction(double designWidth)
{
    // Fractions are rounded to four places: 10000/7455 gives 1.3414 and 1000/7455 gives 0.1341.
    return std::round(designWidth / kDesignInnerWidth * 10000.0) / 10000.0;
}

} // namespace

QTableWidget* create(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 6, parent);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Row height follows the font, plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setStyleSheet(QStringLiteral("QTableWidget { color: rgb(0, 0, 128); }"));
    // Columns 2 to 5 stay hidden, so only the name and the file show.
    for (int c = 2; c < 6; ++c)
        grid->setColumnHidden(c, true);
    return grid;
}

void setColumnWidths(QTableWidget* grid)
{
    const int width = grid->width();
    // For a grid 500 pixels wide, the name column is 670 pixels and the file column 67.
    grid->setColumnWidth(0, static_cast<int>(fraction(10000) * width));
    grid->setColumnWidth(1, static_cast<int>(fraction(1000) * width));
}

void fill(QTableWidget* grid, const QStringList& directory)
{
    // Clearing to zero rows first drops the old items, so a refill replaces the list rather than
    // merging with it.
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(directory.size()));
    for (int row = 0; row < directory.size(); ++row) {
        const eventdirectory::Line line = eventdirectory::splitLine(directory[row]);
        grid->setItem(row, 0, new QTableWidgetItem(line.name));
        grid->setItem(row, 1, new QTableWidgetItem(line.file));
    }
}

QString text(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    // A missing item, for example a row out of range, gives empty text.
    return item ? item->text() : QString();
}

} // namespace eventgrid

namespace {

class SemicolonRefuser : public QValidator {
public:
    SemicolonRefuser(Prompter& prompter, QObject* parent) : QValidator(parent), prompter_(prompter)
    {
    }
    // Returning Invalid makes the line edit reject the whole edit, typed or pasted, and keep its
    // previous text.
    State validate(QString& input, int&) const override
    {
        if (!input.contains(u';'))
            return Acceptable;
        prompter_.beep();
        return Invalid;
    }

private:
    Prompter& prompter_;
};

} // namespace

void refuseSemicolons(QLineEdit* field, Prompter& prompter)
{
    // The validator is parented to the field and is destroyed with it.
    field->setValidator(new SemicolonRefuser(prompter, field));
}
