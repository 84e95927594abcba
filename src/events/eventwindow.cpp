/*
 * Builds the layout the two event pickers share, in design twips: a centred label above the event
 * grid, and a framed name box placed over the same area so that a subclass shows one or the other.
 * A subclass sizes itself, then calls loadGeometry, then fills the grid with showDirectory. Every
 * close, accepted or rejected, goes through done, which first writes the current event's name and
 * file to the settings.
 */
#include "events/eventwindow.h"

#include "events/eventgrid.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

EventWindow::EventWindow(AppContext& ctx, const QString& objectName, const QString& frameTitle,
                         int gridHeight, QWidget* parent)
    : QDialog(parent), ctx_(ctx)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Select Team Roping Event"));
    setModal(true);

    label_ = new QLabel(QStringLiteral("Click Desired Event"), this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setFont(twips::designFont(12));
    label_->setAlignment(Qt::AlignCenter);
    // The label spans tops 120 to 495, so the grid placed at top 540 starts just below it.
    twips::place(label_, 120, 120, 7215, 375);

    grid_ = eventgrid::create(this);
    twips::place(grid_, 120, 540, 7215, gridHeight);

    auto* frame = new QGroupBox(frameTitle, this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    // Top 600 puts the frame over the grid's area, which is why only one of the two is shown at a
    // time.
    twips::place(frame, 120, 600, 7215, 1200);
    frame_ = frame;
    name_ = new QLineEdit(frame);
    name_->setObjectName(QStringLiteral("Text1"));
    name_->setFont(twips::designFont(9.75));
    refuseSemicolons(name_, *ctx_.prompter);
    twips::place(name_, 240, 480, 6735, 420);
}

void EventWindow::loadGeometry()
{
    auto* geometry = new FormGeometry(this, this, ctx_, objectName());
    // Connected before load so that a rescale during the restore already resets the column widths
    // to the new window size.
    connect(geometry, &FormGeometry::rescaled, this, [this] { eventgrid::setColumnWidths(grid_); });
    geometry->load();
}

void EventWindow::showDirectory(const QStringList& directory)
{
    eventgrid::fill(grid_, directory);
    eventgrid::setColumnWidths(grid_);
}

void EventWindow::done(int result)
{
    // Runs on every way out, so even a cancelled picker stores whatever event is current at that
    // moment.
    ctx_.settings->write(QStringLiteral("TREventName"), ctx_.state.event.name);
    ctx_.settings->write(QStringLiteral("TREventFile"), ctx_.state.event.file);
    QDialog::done(result);
}
