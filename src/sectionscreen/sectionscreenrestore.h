#pragma once

#include "tournamentdata/backups.h"

#include <QDialog>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

// "Restore an Earlier State": the kept copies of the tournament, newest first, by round and time;
// the operator picks one. Putting it back is the section screen's work.
class RestoreState : public QDialog {
    Q_OBJECT
public:
    RestoreState(std::vector<backups::Backup> copies, QWidget* parent);

    // The copy chosen with "Restore", nothing when the window was left with "Cancel".
    std::optional<backups::Backup> chosen() const { return chosen_; }

private:
    void choose();

    std::vector<backups::Backup> copies_;
    QListWidget* list_ = nullptr;
    QPushButton* restore_ = nullptr;
    std::optional<backups::Backup> chosen_;
};
