#pragma once

#include "members/importplayers.h"
#include "tournaments/preregistration.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class FormGeometry;
class QListWidget;
class QPushButton;
struct AppContext;

// "Pre-Registration": members of the club entered into the selected tournament, and whether each
// has paid the entry fee.
class PreReg : public QMainWindow {
    Q_OBJECT
public:
    // Shows the window over its opener, then fills the lists; it deletes itself when closed.
    static PreReg* open(AppContext& ctx, QWidget* opener);

    PreReg(AppContext& ctx, QWidget* opener);
    ~PreReg() override;

    // Reads both databases into the lists; false (after telling the operator) when it cannot.
    bool fill();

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
    void buildControls(QWidget* canvas);
    QPushButton* button(QWidget* canvas, int number, const QRect& design);
    void showFeeFlag();
    void showLists();
    void setBusy(bool busy);
    // Runs a move; a database failure is told and leaves the lists as they were.
    void run(const std::function<void()>& move);

    AppContext& ctx_;
    std::unique_ptr<PreRegistration> lists_;
    QListWidget* list_[3] = {};
    QList<QPushButton*> buttons_;
    QPushButton* feeFlag_ = nullptr;
    FormGeometry* geometry_ = nullptr;
    ImportPlayers importer_;
};
