#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
struct AppContext;

// The event menus the team-roping screens share: the File items that create, select, rename and
// delete events, and the "Numbered Roping" menu. The screen adds the items it offers and
// reloads itself when told.
//
// Item names: mnuFileNew, mnuFileSelect, mnuFileUtilities; the menu mnuRopingNumber with
// mnuRopingNumberItem0 .. mnuRopingNumberItem8 for "#3 Roping" .. "#11 Roping",
// mnuRopingNumberItem9 "Open Roping" and mnuRopingNumberItem10 "Other".
class EventMenus : public QObject {
    Q_OBJECT
public:
    EventMenus(AppContext& ctx, QWidget* window);

    QAction* addCreateNew(QMenu* file);
    QAction* addSelectAnother(QMenu* file);
    QAction* addFileUtilities(QMenu* file);
    QMenu* addNumberedRoping(QMenuBar* bar);

    // The team builder warns that handicaps do not apply when it switches to an open roping.
    void setOpenRopingHandicapWarning(bool on) { warnHandicap_ = on; }
    // The team builder leaves the "#n Roping" items as they are for an open roping.
    void setKeepItemsForOpenRoping(bool on) { keepForOpen_ = on; }

    // At load: when there is no usable current event, clears it and opens the event window.
    // Then reads the current event's file when it exists. True when the event file was read.
    bool openCurrentEvent();
    // Whether the current event names an existing registration file.
    bool hasEventFile() const;
    // Items "#n Roping" below the lowest roping number the entries allow are unavailable.
    void refreshNumberedRoping();

    void createNew();
    void selectAnother();
    void fileUtilities();
    // Sets the roping number (99: open roping) and rewrites the registration file.
    void chooseRopingNumber(double number);
    void other();

    // "#  8  Roping"; for an open roping "Open Roping", or "Open  Roping" once chosen from the
    // menu.
    static QString ropingCaption(double number, bool chosenFromMenu);

Q_SIGNALS:
    // Another event (or the same one, read again) is current: the screen reloads. `fileRead`
    // tells whether its registration file was there to read.
    void eventChanged(bool fileRead);
    // Only the current event's name changed.
    void eventRenamed();
    // The current event was deleted: the screen empties its lists and titles. A new choice of
    // event follows with eventChanged.
    void eventCleared();
    // The roping number changed and the registration file was written.
    void ropingNumberChanged();

private:
    void runEventWindow(bool createMode);
    bool readEventFile();
    void writeEventFile();

    AppContext& ctx_;
    QWidget* window_;
    QList<QAction*> numberItems_;
    bool warnHandicap_ = false;
    bool keepForOpen_ = false;
};
