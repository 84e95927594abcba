#pragma once

#include "labels/layoutrules.h"
#include "shell/state/labelstate.h"

#include <QWidget>

class QLineEdit;
class QRadioButton;
class SheetPreview;
class SpinButton;
struct AppContext;

// "Label Customization": edits the current stock in memory, keeping its labels on the sheet at
// every change. "OK" writes it to LABELS.INI and makes it current; "CANCEL" puts it back.
class Layout : public QWidget {
    Q_OBJECT
public:
    Layout(AppContext& ctx, QWidget* opener);

    QLineEdit* field(layoutrules::Field field) const;
    // The values as the window opened, for "CANCEL".
    const LabelStock& keptStock() const { return kept_; }

    void ok();     // PB_1
    void cancel(); // PB_2

Q_SIGNALS:
    // The window has closed, by any of its ways.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildFrame(int index);
    void edited(layoutrules::Field field);
    void spun(layoutrules::Field field, bool up);
    // Shows every field from the stock; the field being typed in keeps its cursor.
    void showFields(const QLineEdit* typing = nullptr);
    void showFeedType();
    QString chosenFeedType() const;

    AppContext& ctx_;
    LabelStock& stock_;
    LabelStock kept_;
    QLineEdit* name_ = nullptr;
    QLineEdit* fields_[std::size(layoutrules::kFields)] = {};
    QRadioButton* feed_[3] = {};
    SheetPreview* preview_ = nullptr;
};
