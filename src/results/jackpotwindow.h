#pragma once

#include "results/jackpot.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
struct AppContext;

// "Define Jackpot" (form JACKPOT): the purse and up to thirty paid places, each in dollars or
// as a percentage of the purse.
class JackpotWindow : public QDialog {
    Q_OBJECT
public:
    JackpotWindow(AppContext& ctx, const QString& nnn, QWidget* opener);

    int places() const { return places_; }
    // The definition as the screen shows it.
    JackpotDefinition definition() const;

public Q_SLOTS:
    void spinUp();
    void spinDown();
    void save();
    void recompute();
    // Fills the places from one of the common splits; the operator may change any place after.
    void applyPreset(int index);
    // The purse from the entries, put into the purse box as if typed.
    void calculatePurse();
    // The places of the payout table's row for the event's number of teams.
    void applyTable();
    void editTable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPlaces();
    void fitWindow();

    AppContext& ctx_;
    QString nnn_;
    QString path_;
    int places_ = 3;
    QLabel* count_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLabel* payout_ = nullptr;
    QComboBox* presets_ = nullptr;
    QWidget* buttons_[2] = {};
    QWidget* purseButtons_[3] = {};
    QLabel* placeLabels_[JackpotDefinition::kMaxPlaces] = {};
    QLineEdit* amounts_[JackpotDefinition::kMaxPlaces] = {};
    QWidget* frames_[JackpotDefinition::kMaxPlaces] = {};
    QRadioButton* dollars_[JackpotDefinition::kMaxPlaces] = {};
    QRadioButton* percents_[JackpotDefinition::kMaxPlaces] = {};
    bool fitting_ = false;
};
