#pragma once

class Prompter;
class QPlainTextEdit;

// A multi-line box has no maximum length of its own: text beyond maxLength is cut off with a
// beep, as a full single-line box refuses keys.
void limitTextLength(QPlainTextEdit* box, int maxLength, Prompter& prompter);
