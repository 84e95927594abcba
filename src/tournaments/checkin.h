#pragma once

#include "shell/exportchooser.h"
#include "tournaments/checkinlists.h"
#include "tournaments/playerlistswindow.h"

#include <QPointer>
#include <functional>
#include <memory>

class QListView;

// "Check-In": marks which registered players of the selected tournament are present, taking or
// charging the entry fee of those who have not paid.
class CheckIn : public PlayerListsWindow {
    Q_OBJECT
public:
    // Shows the window over its opener, then fills the lists; it deletes itself when closed.
    static CheckIn* open(AppContext& ctx, QWidget* opener);

    CheckIn(AppContext& ctx, QWidget* opener);
    ~CheckIn() override;

    bool fill() override;

    void checkInSelected();
    void checkOutSelected();
    void addPlayer();
    void updatePlayer();

    // The fees of every registered player with the totals paid and owed.
    void printFeesLedger();
    void exportFeesLedger();
    ExportChooser& exporter() { return exporter_; }

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void showLists() override;
    // Runs a change; a database failure is told and the lists are read again.
    void run(const std::function<void()>& change);
    void openMemberWindow(QWidget* window);
    // Back from a member window this one opened: takes what it left.
    void takeHandover();

    std::unique_ptr<CheckInLists> lists_;
    QListView* list_[2] = {};
    QPointer<QWidget> memberWindow_; // the add or update window opened from here
    ExportChooser exporter_;
    bool awaitingHandover_ = false;
    qint64 updatedRecord_ = 0; // the Player Records row handed to the update window
};
