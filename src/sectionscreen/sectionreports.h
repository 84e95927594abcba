#pragma once

#include "shell/exportchooser.h"

#include <QDialog>
#include <functional>
#include <vector>

class Database;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableWidget;
struct AppContext;
struct ExportTable;

// The section screen's tables for the notice board and the trophy table: each shows its table,
// prints it and exports it, all from the one table the core computes.
class SectionReport : public QDialog {
    Q_OBJECT
public:
    ExportChooser& exporter() { return exporter_; }

    void print();
    void exportTable();

protected:
    SectionReport(AppContext& ctx, Database& db, QWidget* parent, const QString& name);
    // Shows the window `make` builds; a database that cannot be read is told and gives none.
    static SectionReport* showMade(AppContext& ctx, const std::function<SectionReport*()>& make);

    // Builds the table and the buttons under the controls of the report.
    void finishLayout(QLayout* choices);
    void showTable(const ExportTable& table);
    void tellFailure(const QString& text);

    virtual ExportTable current() = 0;
    virtual void printCurrent() = 0;
    // The page title of an export: the tournament and the table.
    QString pageTitle(const QString& caption) const;

    AppContext& ctx_;
    Database& db_;
    int sections_ = 1;

private:
    QTableWidget* table_ = nullptr;
    ExportChooser exporter_;
};

// "Team Standings": the schools of a section, or of all sections together, by team score.
class TeamStandings : public SectionReport {
    Q_OBJECT
public:
    static TeamStandings* open(AppContext& ctx, Database& db, int sections, QWidget* parent);

    void choose(int section); // 0: all sections
    void setTeamSize(int size);

private:
    TeamStandings(AppContext& ctx, Database& db, int sections, QWidget* parent);
    void refresh();
    ExportTable current() override;
    void printCurrent() override;
    std::vector<int> chosenSections() const;
    QString caption() const;

    QComboBox* choice_ = nullptr; // TeamSection
    QSpinBox* size_ = nullptr;    // TeamSize
    int section_ = 1;
};

// "Pairings by Name": a round of the chosen sections, every player in alphabetical order.
class WallPairings : public SectionReport {
    Q_OBJECT
public:
    static WallPairings* open(AppContext& ctx, Database& db, int sections, QWidget* parent);

    void setSectionChosen(int section, bool on);
    void setRound(int round);

private:
    WallPairings(AppContext& ctx, Database& db, int sections, QWidget* parent);
    void refresh();
    ExportTable current() override;
    void printCurrent() override;
    std::vector<int> chosenSections() const;
    QString caption() const;

    std::vector<QCheckBox*> chosen_; // WallSection_i, from section 1
    QSpinBox* round_ = nullptr;      // WallRound
};
