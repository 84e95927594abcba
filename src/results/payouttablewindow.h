#pragma once

#include "results/payouttable.h"

#include <QDialog>

class QTableWidget;
struct AppContext;

// "Payout Table" (form PAYOUTTABLE): the places paid by the number of teams, one row each,
// kept in the settings.
class PayoutTableWindow : public QDialog {
    Q_OBJECT
public:
    PayoutTableWindow(AppContext& ctx, QWidget* opener);

    // The table as the grid shows it ("any" or an empty cell: any number of teams).
    payouttable::Table table() const;

public Q_SLOTS:
    void addRow();
    void removeRow();
    void restoreDefaults();
    void save();

private:
    void fill(const payouttable::Table& table);

    AppContext& ctx_;
    QTableWidget* grid_ = nullptr;
};
