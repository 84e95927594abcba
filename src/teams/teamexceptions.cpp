/*
 * Shows the lines of the current event's exception file in a list under an "Exception Report"
 * heading and prints them on request. The lines are read once when the dialog opens and kept in
 * lines_. Both the list and the printout come from lines_, so the print matches what is shown.
 * With no event number, or when the file cannot be read, the list is empty and the printout has no
 * lines.
 */
#include "teams/teamexceptions.h"

#include "events/eventfilenames.h"
#include "platform/textfile.h"
#include "shell/appcontext.h"
#include "shell/twips.h"
#include "teams/teamprints.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace {
constexpr int kDesignWidth = 6720;
constexpr int kDesignHeight = 3630;
} // namespace

TRExcpt::TRExcpt(AppContext& ctx, QWidget* opener) : QDialog(opener), ctx_(ctx)
{
    setObjectName(QStringLiteral("TRExcpt"));
    setWindowTitle(QStringLiteral("Exceptions"));
    const QString nnn = eventfiles::numberTextOf(ctx_.state.event.file);
    if (!nnn.isEmpty()) {
        // A read failure gives an empty list rather than an error message.
        lines_ = textfile::readLines(
                     textfile::resolveCase(ctx_.state.pathOf(eventfiles::exceptionFile(nnn))))
                     .value_or(QStringList());
    }

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* setup = file->addAction(QStringLiteral("Print Setup"));
    setup->setObjectName(QStringLiteral("mnuPrintSetup"));
    connect(setup, &QAction::triggered, this, [this] { ctx_.printing->setup(); });
    // The menu bar's real height is measured, and the canvas and fixed window height are offset by
    // it so the design layout sits below the bar.
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, twips::toPixels(kDesignWidth), barHeight);

    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    canvas->setGeometry(0, barHeight, twips::toPixels(kDesignWidth),
                        twips::toPixels(kDesignHeight));
    auto* heading = new QLabel(QStringLiteral("Exception Report"), canvas);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setFont(twips::designFont(12));
    heading->setAlignment(Qt::AlignCenter);
    twips::place(heading, 120, 60, 6480, 360);

    list_ = new QListWidget(canvas);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setStyleSheet(QStringLiteral("QListWidget { background: #ffffe1; }"));
    list_->addItems(lines_);
    twips::place(list_, 120, 480, 6480, 2340);

    auto* print = new QPushButton(QStringLiteral("Print"), canvas);
    print->setObjectName(QStringLiteral("PB_1"));
    twips::place(print, 1560, 2940, 1455, 435);
    auto* exit = new QPushButton(QStringLiteral("Exit"), canvas);
    exit->setObjectName(QStringLiteral("PB_4"));
    twips::place(exit, 3705, 2940, 1455, 435);
    connect(print, &QPushButton::clicked, this, &TRExcpt::print);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    setFixedSize(twips::toPixels(kDesignWidth), twips::toPixels(kDesignHeight) + barHeight);
    twips::centreOnScreen(this);
}

void TRExcpt::print()
{
    // Nothing is printed unless the printing service returns a printer.
    auto printer = ctx_.printing->open(QStringLiteral("Exception Report"));
    if (!printer)
        return;
    teamprints::printExceptionReport(*printer, ctx_.state.event.name, ctx_.state.event.ropingNumber,
                                     lines_);
}
