/*
 * Wires a team-roping screen's event File items and its Numbered Roping menu to the current event
 * held in the AppContext. Each action runs a modal dialog (the event window, the utilities or the
 * number entry). Afterwards it rereads or rewrites the registration file and signals the screen.
 * The event lives in ctx.state.event; this object keeps only the number items and two switches the
 * screen sets.
 */
#include "events/eventmenus.h"

#include "events/eventfilenames.h"
#include "events/getnum.h"
#include "events/modalrunner.h"
#include "events/registrationfile.h"
#include "events/trclean.h"
#include "events/trevnt.h"
#include "platform/numbertext.h"
#include "platform/textfile.h"
#include "shell/appcontext.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

EventMenus::EventMenus(AppContext& ctx, QWidget* window)
    : QObject(window), ctx_(ctx), window_(window)
{
}

QAction* EventMenus::addCreateNew(QMenu* file)
{
    QAction* a = file->addAction(QStringLiteral("Create New Roping"));
    a->setObjectName(QStringLiteral("mnuFileNew"));
    connect(a, &QAction::triggered, this, &EventMenus::createNew);
    return a;
}

QAction* EventMenus::addSelectAnother(QMenu* file)
{
    QAction* a = file->addAction(QStringLiteral("Select Another Roping"));
    a->setObjectName(QStringLiteral("mnuFileSelect"));
    connect(a, &QAction::triggered, this, &EventMenus::selectAnother);
    return a;
}

QAction* EventMenus::addFileUtilities(QMenu* file)
{
    QAction* a = file->addAction(QStringLiteral("File Utilities"));
    a->setObjectName(QStringLiteral("mnuFileUtilities"));
    connect(a, &QAction::triggered, this, &EventMenus::fileUtilities);
    return a;
}

QMenu* EventMenus::addNumberedRoping(QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(QStringLiteral("&Numbered Roping"));
    menu->setObjectName(QStringLiteral("mnuRopingNumber"));
    numberItems_.clear();
    // Roping n gets the item named n-3 and sits at index n-3 in numberItems_, which
    // refreshNumberedRoping relies on.
    for (int n = 3; n <= 11; ++n) {
        QAction* a = menu->addAction(QStringLiteral("#%1 Roping").arg(n));
        a->setObjectName(QStringLiteral("mnuRopingNumberItem%1").arg(n - 3));
        connect(a, &QAction::triggered, this, [this, n] { chooseRopingNumber(n); });
        numberItems_.append(a);
    }
    // "Open Roping" and "Other" are kept out of numberItems_, so refreshNumberedRoping never
    // disables them.
    QAction* open = menu->addAction(QStringLiteral("Open Roping"));
    open->setObjectName(QStringLiteral("mnuRopingNumberItem9"));
    connect(open, &QAction::triggered, this,
            [this] { chooseRopingNumber(CurrentEvent::kOpenRoping); });
    QAction* other = menu->addAction(QStringLiteral("Other"));
    other->setObjectName(QStringLiteral("mnuRopingNumberItem10"));
    connect(other, &QAction::triggered, this, &EventMenus::other);
    return menu;
}

bool EventMenus::hasEventFile() const
{
    const QString path = registrationfile::pathOf(ctx_.state.programDirectory, ctx_.state.event);
    // pathOf gives empty text when the event names no usable file.
    return !path.isEmpty() && textfile::exists(path);
}

bool EventMenus::openCurrentEvent()
{
    CurrentEvent& event = ctx_.state.event;
    // A stale name and file are cleared before the event window opens; whatever that window leaves
    // current is read afterwards.
    if (event.name.isEmpty() || event.file.isEmpty() || !hasEventFile()) {
        event.name.clear();
        event.file.clear();
        TREvnt dialog(ctx_, window_);
        modal::run(ctx_, dialog);
    }
    return readEventFile();
}

bool EventMenus::readEventFile()
{
    CurrentEvent& event = ctx_.state.event;
    // Records are cleared first, so a missing file leaves an empty list rather than the previous
    // event's entries.
    event.records.clear();
    if (!hasEventFile())
        return false;
    return registrationfile::read(registrationfile::pathOf(ctx_.state.programDirectory, event),
                                  event);
}

void EventMenus::refreshNumberedRoping()
{
    const CurrentEvent& event = ctx_.state.event;
    // With the team builder's switch on, an open roping leaves the items as they were.
    if (keepForOpen_ && event.isOpenRoping())
        return;
    const double lowest = event.lowestAllowedRopingNumber();
    for (int i = 0; i < numberItems_.size(); ++i)
        numberItems_[i]->setEnabled(i + 3 >= lowest);
}

void EventMenus::runEventWindow(bool createMode)
{
    // The request tells the event window whether to create an event or select one.
    ctx_.state.event.request =
        createMode ? CurrentEvent::Request::New : CurrentEvent::Request::Existing;
    TREvnt dialog(ctx_, window_);
    modal::run(ctx_, dialog);
    // The file is read again even if the dialog was cancelled, and the signal carries whether that
    // read succeeded.
    const bool read = readEventFile();
    refreshNumberedRoping();
    Q_EMIT eventChanged(read);
}

void EventMenus::createNew()
{
    runEventWindow(true);
}

void EventMenus::selectAnother()
{
    runEventWindow(false);
}

void EventMenus::fileUtilities()
{
    CurrentEvent& event = ctx_.state.event;
    // The outcome is reset first, so a dialog that changes nothing reports Unchanged.
    event.utilityOutcome = CurrentEvent::UtilityOutcome::Unchanged;
    {
        TRClean dialog(ctx_, window_);
        // With no events to work on, the dialog is finished without being shown.
        if (dialog.hasEvents())
            modal::run(ctx_, dialog);
        else
            dialog.done(QDialog::Rejected);
    }
    // The dialog has been destroyed by now, so only the outcome it left in the event is acted on.
    switch (event.utilityOutcome) {
    case CurrentEvent::UtilityOutcome::Unchanged:
        break;
    case CurrentEvent::UtilityOutcome::Renamed:
        Q_EMIT eventRenamed();
        break;
    case CurrentEvent::UtilityOutcome::Deleted:
        // The deleted event's files are gone: it must not stay current.
        event.name.clear();
        event.file.clear();
        event.records.clear();
        Q_EMIT eventCleared();
        // The select window follows, so the operator can choose another event.
        runEventWindow(false);
        break;
    }
}

void EventMenus::writeEventFile()
{
    const QString path = registrationfile::pathOf(ctx_.state.programDirectory, ctx_.state.event);
    // With no registration file named, nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    QString error;
    if (!registrationfile::write(path, ctx_.state.event, &error))
        ctx_.prompter->tell(QStringLiteral("The registration file could not be written.\n\n") +
                                error,
                            window_->windowTitle(), Prompter::Icon::Stop);
}

void EventMenus::chooseRopingNumber(double number)
{
    ctx_.state.event.ropingNumber = number;
    // The warning only informs: the number is set and the file written either way.
    if (number == CurrentEvent::kOpenRoping && warnHandicap_) {
        const QString nnn = eventfiles::numberTextOf(ctx_.state.event.file);
        if (!nnn.isEmpty() && textfile::exists(ctx_.state.pathOf(eventfiles::handicapFile(nnn))))
            ctx_.prompter->tell(QStringLiteral("Team Handicaps Are Not Used With Open Ropings"),
                                QStringLiteral("Warning"), Prompter::Icon::Warning);
    }
    writeEventFile();
    Q_EMIT ropingNumberChanged();
}

void EventMenus::other()
{
    {
        GETNUM dialog(ctx_, window_);
        modal::run(ctx_, dialog);
    }
    // Whatever number the dialog left is written, and the signal is sent even when the number did
    // not change.
    writeEventFile();
    Q_EMIT ropingNumberChanged();
}

QString EventMenus::ropingCaption(double number, bool chosenFromMenu)
{
    // Chosen from the menu, the caption has two spaces between the words.
    if (number == CurrentEvent::kOpenRoping)
        return chosenFromMenu ? QStringLiteral("Open  Roping") : QStringLiteral("Open Roping");
    return QStringLiteral("#  ") + numbertext::plainForm(number) + QStringLiteral("  Roping");
}
