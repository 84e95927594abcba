#pragma once

// The member register the import suites write into.
#include "members/memberstore.h"
#include "support/registerfixture.h"

struct ImportRegister : MemberRegister {
    // Every Players row joined with its member: names, city, zip, rating and tournament fields.
    QStringList rows()
    {
        return joinedRows(QStringLiteral(
            "SELECT r.\"Last Name\", r.\"First Name\", p.\"Last Name\", p.City, p.\"Zip Code\", "
            "coalesce(p.Rating, '-'), p.USCFID, p.School, p.Team, coalesce(p.Grade, '-') FROM "
            "Players p LEFT JOIN Ropers r ON r.rowid = p.\"Member Key\" ORDER BY p.rowid"));
    }
    qint64 add(const QString& first, const QString& last, const QString& uscfId = {})
    {
        MemberStore store(path());
        MemberRecord r;
        r.firstName = first;
        r.lastName = last;
        r.city = QStringLiteral("Butte");
        r.contactMethod = QStringLiteral("M");
        return store.add(r,
                         playerregister::TournamentFields{
                             uscfId, QStringLiteral("Old School"), {}, QStringLiteral("5"), 3.5});
    }
};
