#pragma once

#include "platform/printer.h"
#include "platform/scriptedprompter.h"
#include "platform/services.h"
#include "shell/appcontext.h"

#include <QTemporaryDir>

// A program directory of its own for one test, with a context wired to scripted stand-ins.
class TestProgram {
public:
    TestProgram();

    QString dir() const { return state().programDirectory; }
    QString path(const QString& fileName) const { return dir() + fileName; }
    // Runs the start-up work (first-run defaults, main database, settings load).
    QString startUp();
    // Copies the files of a source-tree folder (e.g. a golden input folder) into the program
    // directory.
    void copyFrom(const QString& sourceFolder);

    AppContext ctx;
    ScriptedPrompter& prompter() { return *prompter_; }
    RecordingHelpViewer& help() { return *help_; }
    RecordingPrintService& printing() { return *printing_; }
    FixedClock& clock() { return *clock_; }
    ProgramState& state() { return ctx.state; }
    const ProgramState& state() const { return ctx.state; }

    // The source tree, for golden folders.
    static QString sourcePath(const QString& relative);

private:
    QTemporaryDir temp_;
    ScriptedPrompter* prompter_;
    RecordingHelpViewer* help_;
    RecordingPrintService* printing_;
    FixedClock* clock_;
};

// The whole file; "<missing>" when it cannot be read, so that no file never passes for an empty
// one.
QByteArray bytesOf(const QString& path);

// Compares the text line by line with a golden file of the source tree (e.g.
// "tests/tournamentreports/golden/trace.txt"); CORRAVIN_WRITE_GOLDEN=1 writes the file instead, to
// be read by eye.
void compareWithGolden(const QString& text, const QString& goldenFile);
