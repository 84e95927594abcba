#pragma once

#include "registration/registration.h"
#include "registration/ropercolumn.h"

#include <QMainWindow>

class EventMenus;
class FormGeometry;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RoperList;
class SpinButton;
struct AppContext;

// "Team Roping Registration": enters ropers, singly or as buddy pairs, into the current event
// and lists them; every change is written to the event's registration file at once.
class TeamRopingReg : public QMainWindow {
    Q_OBJECT
public:
    TeamRopingReg(AppContext& ctx, QWidget* opener);

    bool changing() const { return target_.row >= 0; }
    bool buddyTeam() const;
    EventMenus* eventMenus() const { return menus_; }

    // The row menu's actions ("Modify Entry", "Delete Entry", "Copy Data").
    void modifyEntry(int row);
    void deleteEntry(int row);
    void copyData(int row);
    // "Add Roper" / "Modify Roper".
    void addRoper();
    void setBuddyTeam(bool on);

private:
    void buildControls(QWidget* canvas);
    void buildMenus();
    void loadEvent(bool fromMenu);
    void clearEvent();
    void showTitles(bool chosenFromMenu);
    void fillGrid();
    void setColumnWidths();
    void rowPressed(int row);
    void fillFrom(int row, bool roper);
    void clearRoper();
    void clearPartner();
    void leaveChanging();
    void cancelOrExit();
    void lookUpId(bool partner);
    void focusField(registration::Field field);
    void positionChanged();
    void spin(SpinButton* which, int step);
    void refreshOrganisations();
    void placeCombos();
    void showTip(const QString& tip);
    void openMemberRecords();
    registration::Entry collect() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& ctx_;
    EventMenus* menus_ = nullptr;
    FormGeometry* geometry_ = nullptr;
    registration::Organisations orgs_;
    registration::ChangeTarget target_;
    double designInnerWidth_ = 7455;

    QLabel* title_ = nullptr;
    QLabel* ropingNumber_ = nullptr;
    RoperColumn roper_;
    QComboBox* position_ = nullptr; // Combo1
    RoperColumn partner_;
    QLabel* buddyPosition_ = nullptr;
    QList<QWidget*> partnerColumn_;
    QLineEdit* pairTimes_ = nullptr;
    SpinButton* spinPairTimes_ = nullptr; // Spin2

    RoperList* grid_ = nullptr;
    QPushButton* add_ = nullptr;  // Command3D2
    QPushButton* exit_ = nullptr; // PB_4
    QLabel* tip_ = nullptr;       // xTipPanel
    QAction* buddyItem_ = nullptr;
    QMenu* numberedRoping_ = nullptr;
};
