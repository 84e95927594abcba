#pragma once

#include "members/importplayers.h"
#include "tournaments/playerlistswindow.h"
#include "tournaments/preregistration.h"

#include <functional>
#include <memory>

class QListView;
class QPushButton;

// "Pre-Registration": members of the club entered into the selected tournament, and whether each
// has paid the entry fee.
class PreReg : public PlayerListsWindow {
    Q_OBJECT
public:
    // Shows the window over its opener, then fills the lists; it deletes itself when closed.
    static PreReg* open(AppContext& ctx, QWidget* opener);

    PreReg(AppContext& ctx, QWidget* opener);
    ~PreReg() override;

    bool fill() override;

    void registerSelected(PreRegistration::Registration kind);
    void unregisterSelected(bool nonPaid, bool paid);
    void markSelected(bool paid);
    void switchFeeFlag();
    void addPlayer();
    void updatePlayer();
    // "Import Players...": reads a roster into the member register, then fills the lists again.
    void importPlayers();
    ImportPlayers& importer() { return importer_; }

private:
    void buildControls();
    void showFeeFlag();
    void showLists() override;
    // Runs a move; a database failure is told and leaves the lists as they were.
    void run(const std::function<void()>& move);

    std::unique_ptr<PreRegistration> lists_;
    QListView* list_[3] = {};
    QPushButton* moves_[4] = {};
    QPushButton* feeFlag_ = nullptr;
    ImportPlayers importer_;
};
