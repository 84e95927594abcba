/*
 * One window class serves both adding and updating a member, chosen by Kind. It builds the shared
 * member fields, adds the tournament fields unless team roping mode is on, places itself, paints
 * its stored colour, and then loads its record. Loading opens a MemberStore on the main database;
 * if loading fails, the save button is disabled and the window closes once construction is over.
 * Saving checks the rating, prepares the record with memberrules, checks the tournament fields,
 * writes through the store, and hands the saved names and row id back through the shared members
 * state. An add then clears the fields for the next member, while an update closes the window.
 */
#include "members/membereditor.h"

#include "members/memberstore.h"
#include "members/ruleedit.h"
#include "shell/appcontext.h"
#include "shell/modewindow.h"
#include "shell/twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The window's design size in twips, handed to modewindow::place.
constexpr int kDesignWidth = 7350;
constexpr int kDesignHeight = 6240;

QString errorTitle()
{
    return QStringLiteral("Error");
}

} // namespace

MemberEditor::MemberEditor(Kind kind, AppContext& ctx, QWidget* opener) : kind_(kind), ctx_(ctx)
{
    const bool adding = kind_ == Kind::Add;
    setObjectName(adding ? QStringLiteral("Add") : QStringLiteral("CHANGE"));
    setWindowTitle(adding ? QStringLiteral("Add Personal Information")
                          : QStringLiteral("Update Personal Information"));
    setFont(twips::designFont(8.25));
    picker_ = modewindow::colourDialog(this);

    buildControls();
    buildMenus();
    geometry_ = modewindow::place(this, ctx_, opener, kDesignHeight, kDesignWidth);
    if (opener)
        ctx_.state.members.opener = opener->objectName();

    if (const auto stored = modewindow::storedColour(*ctx_.settings, colourMode()))
        paint(*stored);

    // The zero-delay timer closes the window from the event loop once the constructor has
    // finished, not during construction.
    if (!loadRecord()) {
        saveButton_->setEnabled(false);
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

MemberEditor::~MemberEditor() = default;

modecolour::Mode MemberEditor::colourMode() const
{
    return kind_ == Kind::Add ? modecolour::Mode::Add : modecolour::Mode::Update;
}

void MemberEditor::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);
    fields_ = MemberFields::build(canvas, ctx_, true);

    // The two kinds swap the object names Command3D1 and Command3D2 between the save and leave
    // buttons.
    saveButton_ = new QPushButton(canvas);
    leaveButton_ = new QPushButton(canvas);
    if (kind_ == Kind::Add) {
        saveButton_->setObjectName(QStringLiteral("Command3D2"));
        saveButton_->setText(QStringLiteral("Add New Member"));
        leaveButton_->setObjectName(QStringLiteral("Command3D1"));
        leaveButton_->setText(QStringLiteral("Exit"));
    } else {
        saveButton_->setObjectName(QStringLiteral("Command3D1"));
        saveButton_->setText(QStringLiteral("Update Record"));
        leaveButton_->setObjectName(QStringLiteral("Command3D2"));
        leaveButton_->setText(QStringLiteral("Cancel Update"));
    }
    // Tournament mode shows what only tournaments keep between the fields and the buttons.
    int buttonsTop = 4320;
    if (!ctx_.state.teamRopingMode()) {
        fields_.buildTournament(canvas, ctx_, true, 4110);
        buttonsTop += MemberFields::kTournamentHeight + 60;
    }
    twips::place(saveButton_, 1080, buttonsTop, 2400, 495);
    twips::place(leaveButton_, 3870, buttonsTop, 2400, 495);
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(leaveButton_, &QPushButton::clicked, this, &QWidget::close);

    // Only the update window pads the date of birth when it is clicked; see eventFilter.
    if (kind_ == Kind::Change)
        fields_.dateOfBirth->installEventFilter(this);
}

void MemberEditor::buildMenus()
{
    const auto item = [](QMenu* menu, const char* name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    if (kind_ == Kind::Add) {
        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        file->setObjectName(QStringLiteral("mnuFile"));
        QMenu* import = file->addMenu(QStringLiteral("Import"));
        import->setObjectName(QStringLiteral("mnuImport"));
        // The Import items only show a message, and the Export items are added disabled.
        connect(item(import, "mnuFromInternet", QStringLiteral("From Internet")),
                &QAction::triggered, this, [this] {
                    ctx_.prompter->tell(
                        QStringLiteral("Yeah, Right - Like I've had time to do this..."),
                        QStringLiteral("Import"), Prompter::Icon::Information);
                });
        connect(item(import, "mnuFromFile", QStringLiteral("From FIle")), &QAction::triggered, this,
                [this] {
                    ctx_.prompter->tell(QStringLiteral("Give Me a Break!"),
                                        QStringLiteral("Import"), Prompter::Icon::Information);
                });
        QMenu* exportMenu = file->addMenu(QStringLiteral("Export"));
        exportMenu->setObjectName(QStringLiteral("mnuExport"));
        item(exportMenu, "mnuToInternet", QStringLiteral("To Internet"))->setEnabled(false);
        item(exportMenu, "mnuToFile", QStringLiteral("To File"))->setEnabled(false);
    }
    QAction* colour = menuBar()->addAction(QStringLiteral("Set &Color"));
    colour->setObjectName(QStringLiteral("mnuSetColor"));
    connect(colour, &QAction::triggered, this, &MemberEditor::chooseColour);
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { ctx_.help->showContents(); });
}

// An add starts from an empty record and clears the ids added earlier. An update looks up the
// handed-over member by row id, or else by last and first name, then shows its member and
// tournament fields.
bool MemberEditor::loadRecord()
{
    try {
        store_ = std::make_unique<MemberStore>(ctx_.state.mainDatabasePath);
        if (kind_ == Kind::Add) {
            ctx_.state.members.addedIds.clear();
            record_ = MemberRecord{};
            fields_.clear();
            return true;
        }
        // memberUpdated is set as soon as an update window loads, before anything is saved.
        ctx_.state.members.memberUpdated = true;
        const MemberHandover& h = ctx_.state.members;
        const auto id = store_->findHandedOver(h.recordId, h.lastName, h.firstName);
        // An id whose record cannot be read counts as not found, and the name from the handover
        // goes into the message.
        if (const auto found = id ? store_->record(*id) : std::nullopt) {
            record_ = *found;
            fields_.show(record_, false);
            fields_.showTournament(store_->tournamentFields(record_.id));
            return true;
        }
        ctx_.prompter->tell(QStringLiteral("%1 can no longer be found in the data base.")
                                .arg(memberrules::displayName(h.firstName, QString(), h.lastName)),
                            errorTitle(), Prompter::Icon::Stop);
    } catch (const DatabaseError& e) {
        // After a database error the store is dropped, so save does nothing.
        store_.reset();
        ctx_.prompter->tell(e.message(), errorTitle(), Prompter::Icon::Stop);
    }
    return false;
}

bool MemberEditor::save()
{
    if (!store_)
        return false;
    // The rating field may be absent, so it is checked only when it exists; a problem keeps the
    // window open and moves focus to the rating field.
    if (fields_.rating) {
        if (const QString wrong = playerregister::checkRating(fields_.rating->text());
            !wrong.isEmpty()) {
            ctx_.prompter->tell(wrong, errorTitle(), Prompter::Icon::Stop);
            fields_.rating->setFocus();
            return false;
        }
    }
    // Working on a copy keeps record_ as the record was found, which prepareForSave compares
    // against on an update.
    MemberRecord r = record_;
    fields_.readInto(r);
    const bool adding = kind_ == Kind::Add;
    // An update is checked against the record as it was found.
    const auto problem = memberrules::prepareForSave(
        r, fields_.contactOption(), adding ? nullptr : &record_, ctx_.clock->now());
    // Show the names and the date as they will be stored.
    fields_.firstName->setText(r.firstName);
    // These fields are rewritten even when a problem stops the save, so the operator sees the
    // values prepareForSave produced.
    fields_.lastName->setText(r.lastName);
    fields_.dateOfBirth->setText(r.dateOfBirth);
    if (problem) {
        ctx_.prompter->tell(problem->text, errorTitle(), Prompter::Icon::Stop);
        fields_.edit(problem->field)->setFocus();
        return false;
    }
    std::optional<playerregister::TournamentFields> own;
    if (fields_.hasTournament()) {
        own = fields_.readTournament();
        // Focus moves to the USCF ID field when the message starts with "USCF", and to the grade
        // field otherwise.
        if (const QString wrong = playerregister::checkTournamentFields(*own); !wrong.isEmpty()) {
            ctx_.prompter->tell(wrong, errorTitle(), Prompter::Icon::Stop);
            (wrong.startsWith(QLatin1String("USCF")) ? fields_.uscfId : fields_.grade)->setFocus();
            return false;
        }
    }
    try {
        // add returns the new member's id. DuplicateNameError is caught first, with its own title,
        // and focus goes to the last name.
        if (adding)
            r.id = store_->add(r, own);
        else
            store_->update(r, own);
    } catch (const DuplicateNameError& e) {
        ctx_.prompter->tell(e.message(), QStringLiteral("Duplicate Name"), Prompter::Icon::Stop);
        fields_.lastName->setFocus();
        return false;
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), errorTitle(), Prompter::Icon::Stop);
        return false;
    }

    // The saved names and id are handed back so the opening window can find the record again, for
    // example through MemberBrowser::findAgain.
    MemberHandover& h = ctx_.state.members;
    h.firstName = r.firstName;
    h.lastName = r.lastName;
    h.recordId = r.id;
    if (adding) {
        afterAdd(r);
    } else {
        // Set again so a window that consumed the flag while this one was open finds the new
        // names too.
        h.memberUpdated = true;
        close();
    }
    return true;
}

void MemberEditor::afterAdd(const MemberRecord& saved)
{
    MemberHandover& h = ctx_.state.members;
    h.idNumber = saved.idNumber;
    h.address1 = saved.address1;
    h.address2 = saved.address2;
    h.city = saved.city;
    h.state = saved.state;
    h.zipCode = saved.zipCode;
    // Each added id is appended to addedIds, which loadRecord clears only when an add window
    // opens.
    h.addedIds.append(saved.id);
    h.memberAdded = true;

    // The next member starts from a blank record; the other fields stay for him.
    record_ = MemberRecord{};
    // The names, email, phone, date of birth and id number are cleared as well as the address
    // fields, since the address values were handed over above.
    for (RuleEdit* e : {fields_.firstName, fields_.lastName, fields_.address1, fields_.address2,
                        fields_.city, fields_.state, fields_.zipCode, fields_.emailAddress,
                        fields_.homePhone, fields_.dateOfBirth, fields_.idNumber})
        e->clear();
    if (fields_.rating)
        fields_.rating->clear();
    // An empty set of tournament values clears the tournament fields.
    fields_.showTournament({});
    fields_.firstName->setFocus();
}

// The canvas fills its background with the colour. The labels, frames and contact options each get
// the same window colour in their own palettes.
void MemberEditor::paint(const QColor& colour)
{
    colour_ = colour;
    const auto paintOne = [&colour](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
    };
    paintOne(centralWidget());
    centralWidget()->setAutoFillBackground(true);
    for (QLabel* l : fields_.labels)
        paintOne(l);
    for (QGroupBox* g : fields_.frames)
        paintOne(g);
    for (QRadioButton* o : fields_.contact)
        paintOne(o);
}

void MemberEditor::chooseColour()
{
    // The picker starts from the colour chosen last, or from the window background if none has
    // been chosen. Without a picker the choice is an invalid colour, and the window is painted
    // only when modewindow::keep returns true.
    const QColor chosen =
        picker_ ? picker_(colour_.isValid() ? colour_ : palette().window().color()) : QColor();
    if (modewindow::keep(*ctx_.settings, colourMode(), chosen))
        paint(chosen);
}

bool MemberEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press in the date of birth field replaces its text with the padded date. The event
    // is still passed on to the base class.
    if (watched == fields_.dateOfBirth && event->type() == QEvent::MouseButtonPress)
        fields_.dateOfBirth->setText(memberrules::paddedDate(fields_.dateOfBirth->text()));
    return QMainWindow::eventFilter(watched, event);
}
