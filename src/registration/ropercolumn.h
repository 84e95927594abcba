#pragma once

#include "registration/registration.h"

#include <QList>
#include <functional>
#include <optional>

class Prompter;
class QComboBox;
class QLineEdit;
class QWidget;
class SpinButton;
struct RoperRecord;

// One column of a roper's fields in the registration window: the roper's own on the left, his
// buddy's on the right. Only the position differs between the two, so the window makes it.
struct RoperColumn {
    struct Names {
        const char* idType;
        const char* idNumber;
        const char* first;
        const char* middle;
        const char* last;
        const char* rating;
        const char* entries;
        const char* spin;
    };
    struct Columns {
        int label;    // left of the captions, in twips
        int field;    // left of the fields and of the ID type
        int idNumber; // left of the ID number
    };

    // Builds the column on `canvas` in tab order; `idType` is the list to use for the ID type
    // and `position` makes the position's widget at the given top.
    static RoperColumn build(QWidget* canvas, QComboBox* idType, const Names& names, Columns at,
                             const std::function<QWidget*(int top)>& position, Prompter& prompter);

    // Shows a registered roper; the ID type is left when the record has none.
    void fill(const RoperRecord& r);
    // Empties the fields for the next roper (one entry), keeping the ID type.
    void clear();
    registration::RoperFields values() const;
    // The names of the member found by ID, or empty names when there is none.
    void showMember(const std::optional<registration::MemberNames>& found);

    QComboBox* idType = nullptr;
    QLineEdit* idNumber = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* middle = nullptr;
    QLineEdit* last = nullptr;
    QLineEdit* rating = nullptr;
    QLineEdit* entries = nullptr;
    SpinButton* spinEntries = nullptr;
    QList<QWidget*> widgets; // every widget of the column, captions included, in tab order

    static constexpr int kRowHeight = 315;
    static constexpr int kNumberWidth = 600;
    // Tops of the rows below the ID: names, position, rating, entries, pair times.
    static constexpr int kRows[7] = {1350, 1710, 2070, 2430, 2790, 3150, 3510};
};
