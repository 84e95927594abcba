#pragma once

#include <QString>

// The label stock in use: its name and the fifteen values of its LABELS.INI section. Lengths
// are inches, held in single precision as the stock file always kept them.
struct LabelStock {
    QString name; // `Label Description`, e.g. "Avery - 5161"

    float pageWidth = 0;
    float pageHeight = 0;
    float labelWidth = 0;
    float labelHeight = 0;
    int columns = 0;
    int rows = 0;
    float marginT = 0; // sheet top to the first row
    float marginL = 0; // sheet left to the first column
    float columnSpacing = 0;
    float rowSpacing = 0;
    float offSetL = 0; // inner margins of a label
    float offSetR = 0;
    float offSetT = 0;
    float offSetB = 0;
    QString feedType; // "LF", "TF" or "BF"

    bool operator==(const LabelStock&) const = default;
};

// Who gets a mailing label, in which order, and whether the job starts with the empty lead page
// (a tractor-fed stock lines up on it; a laser sheet need not waste a page).
struct LabelChoices {
    enum class Who { EveryMember, Registered, CheckedIn };
    enum class Order { ZipCode, Name };

    Who who = Who::EveryMember;
    Order order = Order::ZipCode;
    bool leadPage = true;

    bool operator==(const LabelChoices&) const = default;
};
