#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct AppContext;

// "Select Team Roping Event": picks the current event from the event directory or creates a
// new one. Modal; on closing, the current event is stored in TREventName and TREventFile.
class TREvnt : public QDialog {
    Q_OBJECT
public:
    TREvnt(AppContext& ctx, QWidget* parent = nullptr);

    bool createMode() const { return createMode_; }
    // A click on a row: that event becomes the current one.
    void chooseRow(int row);
    void continueSelect(); // PB_1
    void continueCreate(); // PB_2

    void done(int result) override;

private:
    AppContext& ctx_;
    bool createMode_ = false;
    QLabel* label_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QWidget* frame_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* create_ = nullptr;
};
