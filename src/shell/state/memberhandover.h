#pragma once

#include <QList>
#include <QString>

// What the member windows leave for the window that opened them (the member records window,
// pre-registration or check-in). The flags stay set until the window that consumes them next
// becomes active.
struct MemberHandover {
    bool memberAdded = false;   // the add window saved a member
    bool memberUpdated = false; // the update window was opened (set at its load)

    // Form name of the window that opened the add or update window: "MemInfo", "PreReg" or
    // "CheckIn".
    QString opener;

    // The member to show or edit, or the one just saved.
    QString firstName;
    QString lastName;
    // The row of that member when the sender knows it (0 when not): two members may share a
    // first and last name and differ only in the middle name.
    qint64 recordId = 0;

    // The rows of every member the add window saved since it opened, in order: check-in
    // registers each of them.
    QList<qint64> addedIds;

    // Also left by the add window after each save.
    QString idNumber;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zipCode;
};
