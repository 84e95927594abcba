#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The handicap adjustments of an event, one per team rating total from 2 up, as the handicap
// file keeps them (line k holds the entry of total k + 1). The file exists only while some
// adjustment is above 0.
class HandicapTable {
public:
    HandicapTable() = default;
    explicit HandicapTable(QStringList entries) : entries_(std::move(entries)) {}

    // Nothing when the event has no handicap file.
    static std::optional<HandicapTable> load(const QString& path);

    // Writes one line per total 2..N, "0" for an empty entry; deletes the file instead when no
    // entry is above 0. False when the file cannot be written or deleted.
    static bool save(const QString& path, const QStringList& entriesFromTotal2);

    // The entry of a whole rating total as stored, or empty text when there is none.
    QString entryForTotal(int total) const;
    // The entry a team of this rating total gets: the total rounded half to even. The run sheet
    // and result posting both look a team up here, so the sheet shows what is applied.
    QString entryForRating(double ratingTotal) const;
    // The same entry read as a number; 0 when there is none.
    double adjustmentForTotal(int total) const;
    const QStringList& entries() const { return entries_; }

    // Rounds to the nearest whole number, halves to the even neighbour (7.5 -> 8, 6.5 -> 6).
    // Values beyond +-kTotalBound give the bound.
    static constexpr int kTotalBound = 1000000;
    static int roundHalfEven(double value);

private:
    QStringList entries_;
};
