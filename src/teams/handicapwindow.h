#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
struct AppContext;

// "Set Handicap": one adjustment per team rating total 2 to the roping number.
class Handicap : public QDialog {
    Q_OBJECT
public:
    Handicap(AppContext& ctx, QWidget* opener);

    QStringList values() const;
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
    QString path_;
    QList<QLineEdit*> boxes_; // total 2 first
};
