#pragma once

#include <QDialog>

class QLineEdit;
struct AppContext;

// "# of Progressive Ropings": the number of go-rounds of the event, kept in its progressive file.
class Progresn : public QDialog {
    Q_OBJECT
public:
    Progresn(AppContext& ctx, const QString& nnn, QWidget* opener);

public Q_SLOTS:
    void ok();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
    QString path_;
    QLineEdit* count_ = nullptr;
};
