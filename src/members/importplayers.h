#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Prompter;
class QWidget;

// "Import Players...": the operator picks a CSV file, sees what will be added, updated and
// refused, and confirms the write. The file and confirmation dialogs can be replaced in tests.
class ImportPlayers {
public:
    // The file to read; empty text when the operator cancels.
    std::function<QString(QWidget* parent)> chooseFile;
    // Shows the lines of the plan; true when the operator confirms.
    std::function<bool(QWidget* parent, const QStringList& lines)> confirm;

    ImportPlayers();

    // Runs the import into the main database; true when members were written.
    bool run(QWidget* parent, const QString& mainDatabasePath, Prompter& prompter);
};
