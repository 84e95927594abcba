/*
 * Asks for a file to export to, adds the chosen filter's suffix when the name has none, and writes
 * the tables in the format that the path's suffix names.
 */
#include "shell/exportchooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kHtmlFilter = QStringLiteral("Web page (*.html)");
const QString kCsvFilter = QStringLiteral("CSV for spreadsheets (*.csv)");

QString askForFile(QWidget* parent, const QString& title, const QString& suggestedName)
{
    // The suggested name's suffix picks the format offered first.
    QString filter =
        tableexport::formatOf(suggestedName) == tableexport::Format::Csv ? kCsvFilter : kHtmlFilter;
    // The program's own dialog asks about replacing a file, once, through the prompter.
    QString path = QFileDialog::getSaveFileName(parent, title, suggestedName,
                                                kHtmlFilter + QStringLiteral(";;") + kCsvFilter,
                                                &filter, QFileDialog::DontConfirmOverwrite);
    // A name without a suffix gets the suffix of the filter left selected, e.g. "results" with the
    // CSV filter becomes "results.csv".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += filter == kCsvFilter ? QStringLiteral(".csv") : QStringLiteral(".html");
    return path;
}

} // namespace

// chooseFile starts as the real file dialog and can be replaced, for instance by tests.
ExportChooser::ExportChooser() : chooseFile(askForFile)
{
}

bool ExportChooser::run(QWidget* parent, Prompter& prompter, const QString& title,
                        const QString& suggestedName, const QString& pageTitle,
                        const QList<ExportTable>& tables)
{
    const QString path = chooseFile(parent, title, suggestedName);
    // An empty path (the dialog was cancelled) returns false without writing anything.
    if (path.isEmpty())
        return false;
    // The format is taken from the final path's suffix, not from the filter the operator picked.
    const auto bytes = tableexport::bytesFor(tableexport::formatOf(path), pageTitle, tables);
    return tableexport::save(path, bytes, prompter, title);
}
