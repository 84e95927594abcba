#pragma once

#include "platform/printer.h"

#include <functional>
#include <memory>

class Prompter;
class QDateTime;
class QPrinter;
class QPrintPreviewDialog;

// Prints through the machine's printer, or into a PDF file of the program directory when the
// machine has none; the operator is told the file's name. A document is laid out first and
// painted when it ends, so the preview can show it before it goes to the printer the operator
// chooses there.
class QtPrintService : public PrintService {
public:
    enum class Preview { Skipped, Shown };

    QtPrintService(QString programDirectory, Prompter& prompter,
                   Preview preview = Preview::Skipped);
    ~QtPrintService() override;

    std::unique_ptr<Printer> open(const QString& title,
                                  const Paper& paper = Paper::letter()) override;
    // The print dialog as print setup: the printer and, under its properties, the paper.
    void setup() override;

    // Runs the preview of a finished document; true when the operator printed from it. The
    // program shows the dialog; tests look at it and print without waiting on it.
    std::function<bool(QPrintPreviewDialog&)> runPreview;
    // The time a PDF printout is named after; tests hold it still.
    std::function<QDateTime()> now;

    // The PDF file name a printout of that title gets when there is no printer.
    static QString pdfFileName(const QString& title, const QDateTime& at);
    // Creates the printout's PDF file empty under a name nothing else has, a number added when
    // the name is taken, and returns its path; empty when the folder takes no new file.
    static QString reservePdfFile(const QString& directory, const QString& title,
                                  const QDateTime& at);

    // What a document leaves for the printer: painted onto it at its resolution.
    class Drawing;

private:
    friend class QtPrinter;
    void deliver(const Drawing& drawing, bool preview);
    void tellNotSaved(const QString& file);

    QString programDirectory_;
    Prompter& prompter_;
    Preview preview_;
    std::unique_ptr<QPrinter> printer_;
};

// Maps the fonts the layouts name onto fonts the machine has.
void installFontSubstitutes();
