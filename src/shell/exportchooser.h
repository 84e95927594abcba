#pragma once

#include "shell/tableexport.h"

#include <functional>

class QWidget;

// "Export...": the operator names the file, a web page or a CSV file by its suffix, and the
// tables are written there. The file dialog can be replaced in tests.
class ExportChooser {
public:
    // The file to write; empty text when the operator cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggestedName)>
        chooseFile;

    ExportChooser();

    // True when the file was written.
    bool run(QWidget* parent, Prompter& prompter, const QString& title,
             const QString& suggestedName, const QString& pageTitle,
             const QList<ExportTable>& tables);
};
