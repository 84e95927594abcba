#pragma once

#include "members/memberrecord.h"
#include "shell/state/memberhandover.h"

#include <QString>
#include <optional>

class MemberStore;

// What the member records window does with the table: the current record, stepping through the
// records, the Record Locator and deleting.
class MemberBrowser {
public:
    explicit MemberBrowser(MemberStore& store);

    const std::optional<MemberRecord>& current() const { return current_; }

    void showFirst();
    // Makes the record current; false (and nothing changes) when it does not exist.
    bool show(qint64 id);
    void stepUp();   // the next record; after the last the first
    void stepDown(); // the previous record; before the first the last
    // Reads the current record again; when it is gone, the first record becomes current.
    void reload();

    enum class SearchResult { Found, NoSearchString, NoRecords, EndOfData };
    // The Record Locator with the text of its box. The same text as the last search continues
    // after the current record; any other text starts at the first record.
    SearchResult search(const QString& boxText);
    static QString message(SearchResult result);

    enum class DeleteResult { Deleted, OnlyRecord, NoRecord };
    // Deletes the current record and shows the next one; the only record left stays.
    DeleteResult deleteCurrent();

    // After the add or update window saved: the record handed over becomes current (by its row
    // when known, else the first with its last and first name). False when it cannot be found;
    // the current record then stays.
    bool findAgain(const MemberHandover& handover);

private:
    void setCurrent(std::optional<qint64> id);

    MemberStore& store_;
    std::optional<MemberRecord> current_;
    QString lastSearch_;
};
