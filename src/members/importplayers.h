#pragma once

#include <QString>
#include <functional>
#include <memory>

class Prompter;
class QWidget;

namespace playerimport {
class Progress;
struct Plan;
} // namespace playerimport

// "Import Players...": the operator picks a CSV file, sees what will be added, updated and
// refused, and confirms the write; reading and writing show their progress with Cancel. The file
// and confirmation dialogs and the progress can be replaced in tests.
class ImportPlayers {
public:
    // The file to read; empty text when the operator cancels.
    std::function<QString(QWidget* parent)> chooseFile;
    // Shows the lines of the plan (playerimport::summaryLine); true when the operator confirms.
    std::function<bool(QWidget* parent, const playerimport::Plan& plan)> confirm;
    // What shows the progress of one import.
    std::function<std::unique_ptr<playerimport::Progress>(QWidget* parent)> progress;

    ImportPlayers();

    // Runs the import into the main database; true when members were written.
    bool run(QWidget* parent, const QString& mainDatabasePath, Prompter& prompter);
};
