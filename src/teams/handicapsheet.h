#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The rules of the handicap screen: one adjustment per team rating total 2 to N.
namespace handicapsheet {

// The highest total with a row: the whole roping number (none below 2).
int topTotal(double ropingNumber);

QString rowCaption(int total); // "#" + total + " Rated Team Adjustment"

// The boxes' texts for totals 2 to N: the handicap file's lines in order ("0" for an empty or
// blank line), empty boxes where the file has no line or does not exist.
QStringList initialValues(const QString& handicapPath, double ropingNumber);

// Digits, "." and backspace; anything else is refused with "Adjustment Must Be Numeric".
bool acceptsKey(QChar key);
QString refusedKeyMessage();

// Writes the file (or deletes it when nothing is above 0). False when that failed.
bool save(const QString& handicapPath, const QStringList& values);

} // namespace handicapsheet
