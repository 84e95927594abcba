#pragma once

#include "events/eventwindow.h"

class QPushButton;

// The event file utilities: gives an event a new name or deletes it with all its files. The
// outcome for the current event is left in the event state (utilityOutcome).
class TRClean : public EventWindow {
    Q_OBJECT
public:
    TRClean(AppContext& ctx, QWidget* parent = nullptr);

    // False when the directory holds no event: the window then closes as soon as it opens.
    bool hasEvents() const { return hasEvents_; }
    bool renaming() const { return renameRow_ >= 0; }

    // The pop-up menu of a row, and its two actions.
    void rowPressed(int row);
    void renameRow(int row);
    void deleteRow(int row);
    void changeName();   // PB_2 "Change Event Name"
    void exitOrCancel(); // PB_1

private:
    void showList();
    void writeDirectory();

    bool hasEvents_ = false;
    int renameRow_ = -1;
    QPushButton* exit_ = nullptr;
    QPushButton* change_ = nullptr;
};
