#pragma once

#include "shell/modewindow.h"
#include "shell/state/tournamentrecord.h"
#include "tournaments/tournamentwork.h"

#include <QColor>
#include <QList>
#include <QMainWindow>

class FormGeometry;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RuleEdit;
struct AppContext;

// "Tournament Details": adds tournaments to the schedule one after the other, or changes the
// selected one and opens its Advanced Functions.
class SchedDtl : public QMainWindow {
    Q_OBJECT
public:
    enum class Mode { Add, Update };
    using ColourPicker = modewindow::ColourPicker;

    SchedDtl(Mode mode, AppContext& ctx, QWidget* opener);

    Mode mode() const { return mode_; }
    QColor backColour() const { return colour_; }
    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }

    // The save button: checks, then stores. False when a check refused the save.
    bool save();
    void openAdvanced();

Q_SIGNALS:
    // An Advanced Functions button passed on to the schedule, which runs its checks.
    void workRequested(tournamentwork::Work work, QWidget* opener);

private:
    void buildControls();
    void buildMenus();
    RuleEdit* field(const char* name, int maxLength, int left, int top, int width);
    QPlainTextEdit* lines(const char* name, int maxLength, int top, int height);
    QLabel* caption(const char* name, const QString& text, int left, int top, int width,
                    int height = 255);
    void fillClubDefaults();
    bool loadRecord();
    void showRecord(const TournamentRecord& record);
    TournamentRecord fieldsRecord() const;
    void clearFields();
    void paint(const QColor& colour);
    void chooseColour();

    Mode mode_;
    AppContext& ctx_;
    TournamentRecord loaded_;
    qint64 recordId_ = 0;
    FormGeometry* geometry_ = nullptr;
    QList<QLabel*> captions_;
    QList<RuleEdit*> fields_;
    QComboBox* type_ = nullptr;
    QPlainTextEdit* directions_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QColor colour_;
    ColourPicker picker_;
};
