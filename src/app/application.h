#pragma once

#include <QApplication>

class Prompter;
struct AppContext;

// The window system's event loop, with one last guard: a failure that escapes a window's
// handler is shown to the operator instead of ending the program.
class RodeoApplication : public QApplication {
public:
    RodeoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    void setPrompter(Prompter* prompter) { prompter_ = prompter; }

private:
    Prompter* prompter_ = nullptr;
};

// Fills the context with the real platform pieces for a program directory.
void installPlatform(AppContext& ctx, const QString& programDirectory);

// Start-up: everything from the program directory to the Central Office on the screen.
int runProgram(int argc, char** argv);
