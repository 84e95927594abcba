#pragma once

#include <functional>

class QDialog;

// Runs the team-roping pickers (event window, utilities, numbered roping) modally. Tests put a
// runner of their own in place, so that no test ever waits on a modal window.
namespace modal {

using Runner = std::function<int(QDialog&)>;

int run(QDialog& dialog);
// An empty runner brings back the real modal loop.
void setRunner(Runner runner);

} // namespace modal
