#pragma once

#include <QDialog>

class QListWidget;
struct AppContext;

// "Exceptions": the exception report of the last drawing, on screen and on paper.
class TRExcpt : public QDialog {
    Q_OBJECT
public:
    TRExcpt(AppContext& ctx, QWidget* opener);

    QStringList lines() const { return lines_; }
    void print();

private:
    AppContext& ctx_;
    QStringList lines_;
    QListWidget* list_ = nullptr;
};
