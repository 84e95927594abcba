/*
 * Builds and drives one column of roper fields on the registration window's canvas. build creates
 * the captions and fields at fixed twip positions in the order they are tabbed through, and
 * gathers them into widgets so the window can show or hide the whole column at once. The caller
 * supplies the ID-type list and the widget for the position. fill, clear, values and showMember
 * then move data between these fields and a RoperRecord, a RoperFields or a member lookup.
 */
#include "registration/ropercolumn.h"

#include "events/eventgrid.h"
#include "events/registrationfile.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Width of the name and position fields, in twips; the rating and entries fields use kNumberWidth
// instead.
constexpr int kFieldWidth = 2160;
// Top of the ID type and ID number fields, just below their captions at 720.
constexpr int kIdTop = 951;

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    twips::place(l, left, top, width, RoperColumn::kRowHeight);
    return l;
}

QLineEdit* field(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    twips::place(f, left, top, width, RoperColumn::kRowHeight);
    return f;
}

// A plain editable list: what is typed, pasted or chosen is the ID type as it stands, with no
// completion to change it. The lists are narrow by design; a slightly smaller type and no inner
// margins keep a five-letter type such as "USTRC" readable beside the list's arrow.
void setUpIdType(QComboBox* combo, const char* name, int left, Prompter& prompter)
{
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    // NoInsert: a typed type is not added to the list by the combo itself; the window rebuilds
    // both lists from Organisations after each entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    refuseSemicolons(combo->lineEdit(), prompter);
    twips::place(combo, left, kIdTop, 979, RoperColumn::kRowHeight);
    QFont font = combo->font();
    // 85% of the current size, so a 10 pt font becomes 8.5 pt.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    combo->setFont(font);
    combo->lineEdit()->setTextMargins(0, 0, 0, 0);
}

} // namespace

RoperColumn RoperColumn::build(QWidget* canvas, QComboBox* idType, const Names& names, Columns at,
                               const std::function<QWidget*(int top)>& position, Prompter& prompter)
{
    RoperColumn f;
    // Captions go in the label column, 1200 twips wide, at the row's top.
    const auto captionAt = [&](const QString& text, int top) {
        f.widgets << caption(canvas, text, at.label, top, 1200);
    };
    // The two ID captions sit above their fields (720 against 951), unlike the other captions,
    // which sit beside theirs.
    f.widgets << caption(canvas, QStringLiteral("ID Type"), at.field, 720, 960)
              << caption(canvas, QStringLiteral("ID #"), at.idNumber, 720, 1140);
    // The list comes from the caller, so the window can use its own combo subclass for one column
    // and a plain QComboBox for the other.
    f.idType = idType;
    setUpIdType(f.idType, names.idType, at.field, prompter);
    f.idNumber = field(canvas, names.idNumber, at.idNumber, kIdTop, 1140);
    refuseSemicolons(f.idNumber, prompter);
    f.idNumber->setProperty(
        "tip", QStringLiteral("To retrieve existing information, enter ID # and hit enter key."));
    f.widgets << f.idType << f.idNumber;
    captionAt(QStringLiteral("First Name"), kRows[0]);
    f.first = field(canvas, names.first, at.field, kRows[0], kFieldWidth);
    captionAt(QStringLiteral("Middle Name"), kRows[1]);
    f.middle = field(canvas, names.middle, at.field, kRows[1], kFieldWidth);
    captionAt(QStringLiteral("Last Name"), kRows[2]);
    f.last = field(canvas, names.last, at.field, kRows[2], kFieldWidth);
    f.widgets << f.first << f.middle << f.last;
    captionAt(QStringLiteral("Position"), kRows[3]);
    // The callback only has to create the widget; it is placed here in the field column at the
    // position row, so the top it is given can be ignored.
    QWidget* positionWidget = position(kRows[3]);
    twips::place(positionWidget, at.field, kRows[3], kFieldWidth, kRowHeight);
    f.widgets << positionWidget;
    captionAt(QStringLiteral("Rating"), kRows[4]);
    f.rating = field(canvas, names.rating, at.field, kRows[4], kNumberWidth);
    captionAt(QStringLiteral("Entries"), kRows[5]);
    f.entries = field(canvas, names.entries, at.field, kRows[5], kNumberWidth);
    // Entries start at 1, the same value clear restores.
    f.entries->setText(QStringLiteral("1"));
    f.spinEntries = new SpinButton(canvas, QLatin1String(names.spin));
    // The spin button sits 15 twips right of the entries field and is 240 wide.
    twips::place(f.spinEntries, at.field + kNumberWidth + 15, kRows[5], 240, kRowHeight);
    f.widgets << f.rating << f.entries << f.spinEntries;
    // Only the three name fields are limited to 30 characters.
    for (QLineEdit* name : {f.first, f.middle, f.last}) {
        name->setMaxLength(30);
        refuseSemicolons(name, prompter);
    }
    return f;
}

void RoperColumn::fill(const RoperRecord& r)
{
    // Every field is overwritten, the ID type included, with the record's values as they stand.
    idType->setCurrentText(r.idType);
    idNumber->setText(r.idNumber);
    first->setText(r.firstName);
    middle->setText(r.middleName);
    last->setText(r.lastName);
    rating->setText(r.rating);
    entries->setText(r.entries);
}

void RoperColumn::clear()
{
    // The ID type and the position are not touched, so the next roper keeps them; entries go back
    // to 1 rather than to empty.
    for (QLineEdit* f : {idNumber, first, middle, last, rating})
        f->clear();
    entries->setText(QStringLiteral("1"));
}

registration::RoperFields RoperColumn::values() const
{
    // Brace order must follow the member order of RoperFields, since this is aggregate
    // initialisation: ID type, ID number, first, middle, last, rating, entries.
    return {idType->currentText(), idNumber->text(), first->text(),  middle->text(),
            last->text(),          rating->text(),   entries->text()};
}

void RoperColumn::showMember(const std::optional<registration::MemberNames>& found)
{
    // The member table takes a ";", which would split the roper's record.
    const auto shown = [&found](QString registration::MemberNames::*name) {
        // The name is copied before removing, so the found names stay as they were; with no member
        // every name field is emptied.
        return found ? QString((*found).*name).remove(u';') : QString();
    };
    // Only the three names change; the ID, rating and entries fields keep what was typed.
    first->setText(shown(&registration::MemberNames::firstName));
    middle->setText(shown(&registration::MemberNames::middleName));
    last->setText(shown(&registration::MemberNames::lastName));
}
