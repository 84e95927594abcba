#pragma once

#include "tournaments/tournamentwork.h"

#include <QMainWindow>

class FormGeometry;
struct AppContext;

// "Advanced Functions": the schedule's per-tournament work as six large buttons, opened from the
// details window in update mode.
class Advanced : public QMainWindow {
    Q_OBJECT
public:
    Advanced(AppContext& ctx, QWidget* opener);

Q_SIGNALS:
    // The schedule runs the work's checks and opens its window with this window as opener.
    void workRequested(tournamentwork::Work work, QWidget* opener);

private:
    AppContext& ctx_;
    FormGeometry* geometry_ = nullptr;
};
