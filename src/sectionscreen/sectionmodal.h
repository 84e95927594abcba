#pragma once

class QDialog;
struct AppContext;

// Runs a window the section screen opens over itself (pairing, result) modally, or through the
// runner a test has set.
int runSectionModal(AppContext& ctx, QDialog& dialog);
