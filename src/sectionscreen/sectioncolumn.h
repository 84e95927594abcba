#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace placement {
struct SectionList;
} // namespace placement

struct SectionState;
class QColor;
class QLabel;
class QLineEdit;
class QListWidget;
class QPoint;
class QPushButton;
class QWidget;

// One section's column of the section screen: element i of each control array (`List1_3`,
// `Command3D6_2`, ...). Element 0 is the hidden template. What the operator does in the column
// comes out as signals; the screen decides what it means for the tournament.
class SectionColumn : public QObject {
    Q_OBJECT
public:
    static constexpr int kTitleWidth = 1572;
    static constexpr int kListWidth = 1575;

    // The controls are children of the canvas but go with the column, so the column must go
    // before the canvas.
    SectionColumn(QWidget* canvas, int section);
    ~SectionColumn() override;

    // Left edge of a section's column, in twips.
    static int left(int section);

    // The column as the section settings left it.
    void restore(const SectionState& state);
    // The lists as loaded from the database.
    void showLists(const placement::SectionList& lists);
    // The player list, or the two game lists with their captions.
    void showLists(bool players, bool games);
    // All games of the round posted: "Next Round" (when rounds are left) and "End Tournament".
    void showRoundFinished(bool roundsLeft);
    // After "Next Round": the next round can be paired.
    void showNextRound(int round);
    void enablePairAndStart(bool on);
    // An open section's bounds count for nothing: they are shown disabled.
    void showOpen(bool open);
    bool isOpen() const { return open_; }

    // Colours a control's text, as the screen colours its captions and counts.
    static void paintText(QWidget* widget, const QColor& colour);
    // Fills a players list; each entry carries its player record, for the actions on a player.
    static void fillPlayers(QListWidget* list, const QStringList& entries,
                            const std::vector<qint64>& rows);

    QLineEdit* title = nullptr;      // Text1
    QListWidget* players = nullptr;  // List1
    QLabel* activeCaption = nullptr; // Label8
    QListWidget* active = nullptr;   // List3
    QLabel* doneCaption = nullptr;   // Label9
    QListWidget* done = nullptr;     // List4
    QLabel* playersCaption = nullptr;
    QLabel* count = nullptr;         // Label7
    QLabel* ratingCaption = nullptr; // Label2
    QPushButton* ratingComparator = nullptr;
    QLineEdit* rating = nullptr;    // Text2
    QLabel* gradeCaption = nullptr; // Label4
    QPushButton* gradeComparator = nullptr;
    QLineEdit* grade = nullptr;   // Text3
    QPushButton* pair = nullptr;  // Command3D2
    QPushButton* next = nullptr;  // Command3D7
    QPushButton* start = nullptr; // Command3D6
    QPushButton* end = nullptr;   // Command3D8

Q_SIGNALS:
    // A section setting typed or clicked in the column: its suffix (" Title") and new text.
    void settingEdited(const QString& suffix, const QString& text);
    void pairClicked();
    void startClicked();
    void nextClicked();
    void endClicked();
    // An active game clicked or entered, and a completed game clicked.
    void activeGameChosen(const QString& entry);
    void completedGameChosen(const QString& entry);
    void playerMenuRequested(const QPoint& at);

private:
    void build(QWidget* canvas, int section);
    void connectControls();
    void cycleComparator(bool grade);

    QList<QWidget*> all_;
    bool open_ = false;
};
