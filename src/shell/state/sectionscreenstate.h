#pragma once

#include <functional>

class QDialog;

// What the section screen shares with the windows it opens over itself.
struct SectionScreenState {
    // Runs the pairing and result windows modally. Tests put a runner of their own here so that
    // no test waits on a modal window; empty runs the real modal loop.
    std::function<int(QDialog&)> runModal;
};
