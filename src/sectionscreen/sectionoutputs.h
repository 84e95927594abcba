#pragma once

#include "shell/exportchooser.h"
#include "tournamentreports/tournamentprint.h"

#include <QObject>
#include <QString>
#include <functional>

class Database;
class QMenu;
class QWidget;
struct AppContext;

// The heading of a printout of the section screen: the selected tournament, its date, today.
tournamentprint::Heading printHeading(const AppContext& ctx);

// The section screen's crosstable and what leaves the program from it: the crosstable on screen
// and on paper, the standings, crosstable and pairings of a round as a web page or CSV, and the
// tournament report file (TRF) of a section.
class SectionOutputs : public QObject {
    Q_OBJECT
public:
    struct Screen {
        QWidget* window = nullptr;
        // The section to work on (1 when there is one), 0 when the operator names none.
        std::function<int(const QString& work, const QString& question)> askSection;
        std::function<QString(int section)> sectionTitle;
        std::function<QString()> pairingMethod;
    };

    SectionOutputs(AppContext& ctx, Database& db, Screen screen);

    // Adds the crosstable items and the "Export" submenu.
    void addTo(QMenu* file);

    ExportChooser& exporter() { return exporter_; }
    // The report file to write; empty when the operator cancels. Replaceable in tests.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggestedName)>
        chooseReportFile;

    void showCrosstable();
    void printCrosstable();
    void exportStandings();
    void exportCrosstable();
    void exportPairings();
    void exportReportFile();

private:
    int askSection(const QString& work, const QString& question);
    int askRound(int section);
    QString titleOf(int section) const;
    QString suggested(const QString& title, const QString& suffix) const;
    void tell(const QString& text);

    AppContext& ctx_;
    Database& db_;
    Screen screen_;
    ExportChooser exporter_;
};
