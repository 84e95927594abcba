/*
 * Modal dialog that edits the payout table in a two-column grid of team limit and percentages. The
 * constructor builds the grid and buttons and fills them from the settings. fill writes a table
 * into the cells, and table reads the cells back into one. Add Row, Remove Row and Defaults change
 * only the grid. OK runs save, which checks the table and writes it, keeping the dialog open after
 * a warning when either fails.
 */
#include "results/payouttablewindow.h"

#include "shell/appcontext.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Shown for an open row and read back in any letter case.
static const QString kAny = QStringLiteral("any");

PayoutTableWindow::PayoutTableWindow(AppContext& ctx, QWidget* opener) : QDialog(opener), ctx_(ctx)
{
    setObjectName(QStringLiteral("PAYOUTTABLE"));
    setWindowTitle(QStringLiteral("Payout Table"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Places paid by the number of teams: percentages of the purse, "
                                  "separated by \"/\", adding up to 100."),
                   this));
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("PayoutGrid"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Up to Teams"), QStringLiteral("Percentages")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 90);
    grid_->setMinimumSize(460, 300); // the default rows without scrolling
    layout->addWidget(grid_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The extra buttons take the action role and are never the default button, so they do not take
    // that role from OK.
    const auto addButton = [&](const QString& name, const QString& caption, auto slot) {
        auto* button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
    };
    addButton(QStringLiteral("AddRow"), QStringLiteral("Add Row"), &PayoutTableWindow::addRow);
    addButton(QStringLiteral("RemoveRow"), QStringLiteral("Remove Row"),
              &PayoutTableWindow::removeRow);
    addButton(QStringLiteral("Defaults"), QStringLiteral("Defaults"),
              &PayoutTableWindow::restoreDefaults);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("PayoutOK"));
    layout->addWidget(buttons);
    // accepted goes to save rather than accept, so the dialog closes only after the check and the
    // write succeed.
    connect(buttons, &QDialogButtonBox::accepted, this, &PayoutTableWindow::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    fill(payouttable::load(*ctx_.settings));
}

void PayoutTableWindow::fill(const payouttable::Table& table)
{
    // Clearing first lets Defaults replace every row instead of appending to them.
    grid_->setRowCount(0);
    for (const payouttable::Row& row : table) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        grid_->setItem(
            r, 0, new QTableWidgetItem(row.upToTeams > 0 ? QString::number(row.upToTeams) : kAny));
        grid_->setItem(r, 1, new QTableWidgetItem(QStringList(row.percents).join(u'/')));
    }
}

payouttable::Table PayoutTableWindow::table() const
{
    payouttable::Table table;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        // A cell that was never given an item reads as empty.
        const auto text = [&](int column) {
            const QTableWidgetItem* item = grid_->item(r, column);
            return item ? item->text().trimmed() : QString();
        };
        payouttable::Row row;
        const QString teams = text(0);
        // An empty cell or "any" leaves the limit at 0 (open). Any other text that is not a number
        // of 1 or more becomes -1, which check reports as not a whole number.
        if (!teams.isEmpty() && teams.compare(kAny, Qt::CaseInsensitive) != 0) {
            bool ok = false;
            row.upToTeams = teams.toInt(&ok);
            if (!ok || row.upToTeams < 1)
                row.upToTeams = -1; // refused by the check below
        }
        // An empty percentages cell gives no places, which check reports as paying too few places.
        if (!text(1).isEmpty())
            for (const QString& p : text(1).split(u'/'))
                row.percents.append(p.trimmed());
        table.append(row);
    }
    return table;
}

void PayoutTableWindow::addRow()
{
    const int r = grid_->rowCount();
    grid_->insertRow(r);
    grid_->setItem(r, 0, new QTableWidgetItem());
    grid_->setItem(r, 1, new QTableWidgetItem());
    // Selecting the new row makes Remove Row act on it.
    grid_->setCurrentCell(r, 0);
}

void PayoutTableWindow::removeRow()
{
    const int r = grid_->currentRow();
    // With no current row nothing is removed.
    if (r >= 0)
        grid_->removeRow(r);
}

void PayoutTableWindow::restoreDefaults()
{
    // The defaults reach the settings only when OK is pressed.
    fill(payouttable::defaults());
}

void PayoutTableWindow::save()
{
    const payouttable::Table shown = table();
    const QString problem = payouttable::check(shown);
    if (!problem.isEmpty()) {
        ctx_.prompter->beep();
        ctx_.prompter->tell(problem, QStringLiteral("Payout Table"), Prompter::Icon::Warning);
        return;
    }
    if (!payouttable::save(*ctx_.settings, shown)) {
        ctx_.prompter->tell(QStringLiteral("The payout table could not be saved in %1.")
                                .arg(ctx_.settings->filePath()),
                            QStringLiteral("File Error"), Prompter::Icon::Stop);
        return;
    }
    accept();
}
