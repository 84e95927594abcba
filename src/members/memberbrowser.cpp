/*
 * Keeps the member record the window shows and moves it through a MemberStore. Each move asks the
 * store for an id and then reads that record, so an id whose record is gone leaves no current
 * record. The Record Locator remembers its last text in lastSearch_, which decides whether the
 * next search continues after the current record or starts over.
 */
#include "members/memberbrowser.h"

#include "members/memberrules.h"
#include "members/memberstore.h"

MemberBrowser::MemberBrowser(MemberStore& store) : store_(store)
{
}

void MemberBrowser::setCurrent(std::optional<qint64> id)
{
    // A missing id, or an id with no record, clears the current record.
    current_ = id ? store_.record(*id) : std::nullopt;
}

void MemberBrowser::showFirst()
{
    setCurrent(store_.firstId());
}

// Unlike setCurrent, a missing record leaves the current record as it was.
bool MemberBrowser::show(qint64 id)
{
    auto found = store_.record(id);
    if (!found)
        return false;
    current_ = std::move(found);
    return true;
}

void MemberBrowser::stepUp()
{
    // With no current record, stepping up starts at the first record and stepping down at the
    // last.
    setCurrent(current_ ? store_.nextId(current_->id) : store_.firstId());
}

void MemberBrowser::stepDown()
{
    setCurrent(current_ ? store_.previousId(current_->id) : store_.lastId());
}

void MemberBrowser::reload()
{
    if (!current_ || !show(current_->id))
        showFirst();
}

MemberBrowser::SearchResult MemberBrowser::search(const QString& boxText)
{
    const QString text = memberrules::searchText(boxText);
    if (text.isEmpty())
        return SearchResult::NoSearchString;
    if (store_.isEmpty())
        return SearchResult::NoRecords;
    std::optional<qint64> after;
    // Searching the same text again continues after the current record, so repeated searches walk
    // from match to match.
    if (text == lastSearch_ && current_)
        after = current_->id;
    lastSearch_ = text;
    if (const auto found = store_.findMatch(text, after)) {
        setCurrent(found);
        return SearchResult::Found;
    }
    showFirst();
    // The first record is shown now, so searching on looks at it again rather than past it.
    lastSearch_.clear();
    return SearchResult::EndOfData;
}

QString MemberBrowser::message(SearchResult result)
{
    switch (result) {
    case SearchResult::NoSearchString:
        return QStringLiteral("No Search String Entered");
    case SearchResult::NoRecords:
        return QStringLiteral("No Records in DataBase");
    case SearchResult::EndOfData:
        return QStringLiteral("End of Data Reached");
    case SearchResult::Found:
        break;
    }
    return {};
}

MemberBrowser::DeleteResult MemberBrowser::deleteCurrent()
{
    if (!current_)
        return DeleteResult::NoRecord;
    const qint64 id = current_->id;
    const auto next = store_.nextId(id);
    // The store reports the only remaining record by refusing to remove it.
    if (!store_.remove(id))
        return DeleteResult::OnlyRecord;
    // The next id is taken before the removal. When there is none, or it is the removed id itself,
    // the first record is shown instead.
    setCurrent(next && *next != id ? next : store_.firstId());
    return DeleteResult::Deleted;
}

bool MemberBrowser::findAgain(const MemberHandover& handover)
{
    // The lookup uses the row id and the names handed over; when it fails, reload keeps the
    // current record, or the first record if the current one is gone.
    if (const auto id =
            store_.findHandedOver(handover.recordId, handover.lastName, handover.firstName)) {
        setCurrent(id);
        return true;
    }
    reload();
    return false;
}
