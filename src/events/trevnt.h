#pragma once

#include "events/eventwindow.h"

class QPushButton;

// "Select Team Roping Event": picks the current event from the event directory or creates a
// new one. Modal; on closing, the current event is stored in TREventName and TREventFile.
class TREvnt : public EventWindow {
    Q_OBJECT
public:
    TREvnt(AppContext& ctx, QWidget* parent = nullptr);

    bool createMode() const { return createMode_; }
    // A click on a row: that event becomes the current one.
    void chooseRow(int row);
    void continueSelect(); // PB_1
    void continueCreate(); // PB_2

private:
    bool createMode_ = false;
    QPushButton* select_ = nullptr;
    QPushButton* create_ = nullptr;
};
