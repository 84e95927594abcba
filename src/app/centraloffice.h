#pragma once

#include "app/officemode.h"

#include <QMainWindow>

class FormGeometry;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
struct AppContext;

// The Central Office: the program's main window and the hub every other window opens from.
class CentralOffice : public QMainWindow {
    Q_OBJECT
public:
    explicit CentralOffice(AppContext& ctx);

    const OfficeMode& mode() const { return mode_; }
    FormGeometry* geometryService() const { return geometry_; }

private:
    void buildControls();
    void buildMenus();
    void applyMode();
    void toggleOption(int index);
    void chooseKind(OfficeMode::Kind kind);
    void openFirst();
    void openSecond();
    void openThird();
    void openDefaults();
    void openProductInfo();
    // Shows a modeless work window opened from here.
    void showWorkWindow(QWidget* window);

    AppContext& ctx_;
    OfficeMode mode_;
    FormGeometry* geometry_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QPushButton* buttons_[4] = {};
    QMenu* eventsMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* eventItems_[OfficeMode::kEventKinds] = {};
    QAction* optionItems_[3] = {};
    QAction* kindItems_[2] = {}; // team roping, tournament mode
};
