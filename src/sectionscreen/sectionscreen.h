#pragma once

#include "tournamentdata/boardtables.h"
#include "tournamentdata/sectionstate.h"

#include <QList>
#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

namespace placement {
struct SectionList;
struct SectionLists;
} // namespace placement
namespace backups {
enum class Occasion;
} // namespace backups

class Database;
class SectionSettings;
class LoadMsg;
class QAction;
class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class SectionColumn;
class SectionDirector;
class SectionOutputs;
class SectionScreenLayout;
class SpinButton;
struct AppContext;

// The section screen: the checked-in players of the selected tournament divided into sections,
// one column of lists and buttons per section, each section driven through its rounds.
class SecDefs : public QMainWindow {
    Q_OBJECT
public:
    // Opens the screen over the schedule or Advanced Functions for the selected tournament's
    // database; nothing (after telling the operator why) when it cannot. Deletes itself on close.
    static SecDefs* open(AppContext& ctx, QWidget* opener);
    ~SecDefs() override;

    SectionOutputs& outputs() { return *outputs_; }
    int sectionCount() const { return static_cast<int>(columns_.size()) - 1; }

    void addSection();
    void removeSection();
    void positionPlayers();
    void pairPlayers(int section);
    void startRound(int section);
    void postResult(int section, const QString& entry);
    void nextRound(int section);
    void endTournament(int section);
    void switchDisplayFormat();
    void chooseDisplayFormat(DisplayFormat format);
    void switchTracePairing();
    // File -> "Restore an Earlier State...": a kept copy of the tournament put back.
    void restoreEarlierState();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SecDefs(AppContext& ctx, QWidget* opener, std::unique_ptr<Database> db);
    // The caption of the screen and of its messages.
    static QString title();

    void buildControls(QWidget* canvas);
    void buildMenus();
    void addColumn(int section);
    SectionColumn& column(int section) { return *columns_[size_t(section)]; }
    void restoreSettings();
    void repairFinishedRounds();
    void fitWidth();
    QString sectionValue(int section, const char* suffix) const;
    void writeSection(int section, const QString& suffix, const QString& text);
    void showRoundFinished(int section, bool roundsLeft);
    void setWorking(bool working);
    void choosePairingMethod();
    void switchSchoolLockout();
    void fillLockoutAvoidMenu(QMenu* menu);
    void fillOpenMenu(QMenu* menu);
    // Keeps a copy of the tournament before a step of the section's round; false when it could
    // not and the operator would rather not go on.
    bool keepState(int section, backups::Occasion occasion);
    // Everything shown again from the database, as on opening.
    void reloadAll();
    void showFormatMarks();
    void writeGlobalFlag(const char* name, bool on);
    // Fills the lists from the database (placing and ranking first when asked); false when the
    // database could not be read or written.
    bool loadLists(bool place = false);
    void showLoaded(const placement::SectionLists& lists);
    // Reloads the lists of one section from the database.
    void showSection(int section);
    void printSummary(int section);
    void printSummaryOf();
    void printStandings();
    // 1 when there is one section, else the section the operator names; 0 for none.
    int askSection(const QString& work,
                   const QString& question = QStringLiteral("Which section (%1)?"));
    void showPlayerMenu(QListWidget* list, const QPoint& at);
    // Tells the operator a database failure; the action it broke stops there.
    void tellFailure(const QString& text);

    AppContext& ctx_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<SectionSettings> settings_;
    QWidget* canvas_ = nullptr;
    std::vector<std::unique_ptr<SectionColumn>> columns_; // element 0: the hidden template
    QLabel* sectionsShown_ = nullptr;                     // EF_SECTIONS
    SpinButton* spin_ = nullptr;
    QListWidget* nonPlacedList_ = nullptr; // List2
    QLabel* nonPlacedCount_ = nullptr;
    QCheckBox* lockout_ = nullptr;    // Check3D1
    QComboBox* method_ = nullptr;     // Combo1
    QPushButton* position_ = nullptr; // Command3D5
    QPushButton* exit_ = nullptr;     // Command3D1
    QAction* trace_ = nullptr;
    QAction* byName_ = nullptr;
    QAction* byRating_ = nullptr;
    QAction* byScore_ = nullptr;
    SectionDirector* director_ = nullptr;
    SectionOutputs* outputs_ = nullptr;
    LoadMsg* wait_ = nullptr;
    SectionScreenLayout* layout_ = nullptr;
    DisplayFormat format_ = DisplayFormat::ByRatingAndGrade;
    BoardTables boards_;
    int nonPlaced_ = 0;
    bool working_ = false;
    bool positionUsable_ = true;
};
