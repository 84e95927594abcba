#pragma once

#include "platform/printer.h"

#include <memory>

class Prompter;
class QDateTime;
class QPrinter;

// Prints through the machine's printer, or into a PDF file of the program directory when the
// machine has none; the operator is told the file's name.
class QtPrintService : public PrintService {
public:
    QtPrintService(QString programDirectory, Prompter& prompter);
    ~QtPrintService() override;

    std::unique_ptr<Printer> open(const QString& title) override;
    void setup() override;

    // The PDF file name a printout of that title gets when there is no printer.
    static QString pdfFileName(const QString& title, const QDateTime& at);

private:
    QString programDirectory_;
    Prompter& prompter_;
    std::unique_ptr<QPrinter> printer_;
};

// Maps the fonts the layouts name onto fonts the machine has.
void installFontSubstitutes();
