#pragma once

#include "results/purse.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
struct AppContext;

// "Calculate Purse" (form PURSE), opened from the jackpot screen: the purse worked out from the
// entries, each step shown; OK keeps the values in the event's purse file.
class PurseWindow : public QDialog {
    Q_OBJECT
public:
    PurseWindow(AppContext& ctx, const QString& nnn, QWidget* opener);

    // The purse as the operator would type it, once accepted.
    QString purseText() const { return purseText_; }
    purse::Inputs inputs() const;

public Q_SLOTS:
    void recompute();
    void save();

private:
    QLineEdit* addBox(const QString& name, const QString& caption, int row);
    void fill(const purse::Inputs& stored);

    AppContext& ctx_;
    QString path_;
    std::optional<int> drawn_;
    QString purseText_;
    QLineEdit* teams_ = nullptr;
    QLineEdit* fee_ = nullptr;
    QLineEdit* stock_ = nullptr;
    QLineEdit* takeOut_ = nullptr;
    QRadioButton* after_ = nullptr;
    QRadioButton* before_ = nullptr;
    QLineEdit* added_ = nullptr;
    QLabel* stepCaptions_[5] = {};
    QLabel* stepAmounts_[5] = {};
    QLabel* error_ = nullptr;
};
