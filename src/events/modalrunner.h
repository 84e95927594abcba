#pragma once

class QDialog;
struct AppContext;

namespace modal {

// Runs one of the team-roping pickers modally, through the runner of the event state when a
// test has put one there.
int run(AppContext& ctx, QDialog& dialog);

} // namespace modal
