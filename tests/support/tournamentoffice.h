#pragma once

#include "support/registerfixture.h"

#include <QVariantList>
#include <memory>

class CentralOffice;
class Schedule;
class QWidget;

// A tournament-mode installation whose schedule holds the given tournaments. The Central Office
// shows once a test has set up what it needs.
struct TournamentOffice {
    TestProgram p;
    std::unique_ptr<CentralOffice> office;

    explicit TournamentOffice(const QList<TournamentRecord>& schedule = {});
    // The windows go before the program state they use.
    ~TournamentOffice();

    // Rows of the member register's Players table, one value per named column.
    void addPlayers(const QStringList& columns, const QList<QVariantList>& rows);
    void showOffice();
    // The Central Office's "Schedule" button.
    Schedule* openSchedule();
    // The schedule with its first tournament clicked, then the menu item that opens the form.
    QWidget* openForFirstTournament(const char* menu, const char* form);
};
