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
    // The print dialog as print setup: it chooses the printer; each document still goes out on
    // the paper it was laid out for.
    void setup() override;

    // Runs the preview of a finished document; true when the operator printed from it. The
    // program shows the dialog; tests look at it and print without waiting on it.
    std::function<bool(QPrintPreviewDialog&)> runPreview;
    // The time a PDF printout is named after; tests hold it still.
    std::function<QDateTime()> now;

    // The PDF file name a printout of that title gets when there is no printer.
    static QString pdfFileName(const QString& title, const QDateTime& at);
    // A path in the directory for a printout's PDF that no file has, a number added to the name
    // when it is taken; with create, the file is made empty at once so that nothing else takes
    // it. Empty when there is none (with create: when the directory takes no new file).
    static QString unusedPdfFile(const QString& directory, const QString& title,
                                 const QDateTime& at, bool create);

    // What a document leaves for the printer: painted onto it at its resolution.
    class Drawing;

private:
    friend class QtPrinter;
    void deliver(const Drawing& drawing, bool preview);
    QPrinter& printer();
    void tellNotSaved(const QString& file);

    QString programDirectory_;
    Prompter& prompter_;
    Preview preview_;
    std::unique_ptr<QPrinter> printer_;
};

// Maps the fonts the layouts name onto fonts the machine has.
void installFontSubstitutes();
