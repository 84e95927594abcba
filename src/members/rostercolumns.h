#pragma once

#include "members/playerimport.h"

#include <optional>

// The columns a roster may have, and the member windows' rules for each.
namespace playerimport {

enum class Column {
    LastName,
    FirstName,
    UscfId,
    Rating,
    School,
    Team,
    Grade,
    Address1,
    Address2,
    City,
    State,
    ZipCode
};

// The column a header names, by its text without case, blanks and punctuation; none for a column
// the register does not keep.
std::optional<Column> columnOf(const QString& header);
// Why the member windows would not take the value into the column's field; empty when they would.
QString fieldProblem(Column column, const QString& value);
void setField(ImportRow::Values& values, Column column, const QString& value);

} // namespace playerimport
