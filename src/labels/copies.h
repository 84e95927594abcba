#pragma once

#include <QWidget>

class QLineEdit;
struct AppContext;

// "Print Copies": how many announcements the flyer window prints.
class Copies : public QWidget {
    Q_OBJECT
public:
    Copies(AppContext& ctx, QWidget* opener);

    void accept(); // Command3D1 "OK"

private:
    AppContext& ctx_;
    QLineEdit* copies_ = nullptr;
};
