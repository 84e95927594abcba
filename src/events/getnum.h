#pragma once

#include <QDialog>

class QLineEdit;
struct AppContext;

// "Enter Numbered Roping": a roping number other than the menu's, never below what the ropers
// already registered allow. Sets the current event's roping number; the caller writes the file.
class GETNUM : public QDialog {
    Q_OBJECT
public:
    GETNUM(AppContext& ctx, QWidget* parent = nullptr);

    void ok(); // Command1

private:
    AppContext& ctx_;
    QLineEdit* number_ = nullptr;
};
