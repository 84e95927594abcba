#pragma once

#include <QString>

// How each window keeps its size: the entry it is saved under, its fixed size when resizing is
// off, and its minimum size. Sizes are in twips.
struct WindowSizeRule {
    enum class Kind {
        Convention,  // fixed when resizing is off; else minimums, rescale, save
        AlwaysFixed, // always snaps back to the fixed size (unless minimised)
        Untouched,   // resizing does nothing
        Free,        // always rescales and saves, no minimum
    };

    QString form;
    QString entry;
    Kind kind = Kind::Convention;
    int fixedHeight = 0;
    int fixedWidth = 0;
    int minWidth = 0;
    int minHeight = 0;
    // The minimum width applies only below this width (0: below the minimum width itself).
    int minWidthBelow = 0;
    // Restores its saved size at load when resizing is on (even when its kind is not Convention).
    bool restoresAtLoad = true;
    // Records and restores at load whatever the resize setting says.
    bool alwaysRecords = false;
};

// What a resize step leads to.
struct ResizeOutcome {
    bool setSize = false; // move to heightTw x widthTw
    int heightTw = 0;
    int widthTw = 0;
    bool applyProportions = false;
    bool saveSize = false;
};

namespace windowsizes {

// The rule of a form; an unknown form gets a rule of its own name with no limits.
WindowSizeRule ruleFor(const QString& form);

ResizeOutcome onResize(const WindowSizeRule& rule, bool allowResize, bool minimized, int heightTw,
                       int widthTw);

// The size entry text: height, ",", width, each with a leading blank (" 6570, 7470").
QString entryText(int heightTw, int widthTw);
// Reads an entry ("6570, 7470" or " 6570, 7470"); false when it is empty.
bool parseEntry(const QString& text, int& heightTw, int& widthTw);

} // namespace windowsizes
