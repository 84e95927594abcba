/*
 * Builds and runs the "Rodeo Announcement" window: a flyer preview above Print and Exit buttons,
 * with a File menu for print setup and copies. The constructor builds the controls and the menu,
 * sizes the window to its design size, then hands it to FormGeometry. Both FormGeometry's rescaled
 * signal and the canvas's resize events call placePreview, which re-places the preview over the
 * button row. Print goes to flyer::printAnnouncements. At most one Copies window is kept, and it
 * is closed along with this one.
 */
#include "labels/mailform.h"

#include "labels/copies.h"
#include "labels/flyer.h"
#include "labels/flyerpreview.h"
#include "shell/appcontext.h"
#include "shell/designsize.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QEvent>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Design size of the inner area in twips; designsize::apply takes the height before the width.
constexpr int kDesignWidth = 5070;
constexpr int kDesignHeight = 5925;
// The preview fills the window above the buttons.
constexpr int kButtonTop = 5160;
constexpr int kButtonHeight = 375;

} // namespace

MailForm::MailForm(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("MailForm"));
    setWindowTitle(QStringLiteral("Rodeo Announcement"));
    QFont font(QStringLiteral("Small Fonts"));
    font.setPointSizeF(6);
    font.setBold(true);
    setFont(font);
    buildControls();
    buildMenu();
    designsize::apply(this, kDesignHeight, kDesignWidth, designsize::MenuBar::Inside);
    // The rescaled signal is connected before load(), so a geometry restored by load() already
    // moves the preview.
    geometry_ = new FormGeometry(this, centralWidget(), ctx_, objectName());
    connect(geometry_, &FormGeometry::rescaled, this, &MailForm::placePreview);
    geometry_->load();
    HideParent::attach(this, opener, ctx_.state);
}

MailForm* MailForm::open(AppContext& ctx, QWidget* opener)
{
    auto* window = new MailForm(ctx, opener);
    // The window deletes itself on close, so the returned pointer must not be used after the
    // window closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

MailForm::~MailForm()
{
    // copies_ is a QPointer, so it is null once the Copies window has been destroyed, and only a
    // live window is closed.
    if (copies_)
        copies_->close();
}

void MailForm::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);

    preview_ = new FlyerPreview(canvas, ctx_.state, kButtonTop);
    twips::place(preview_, 0, 0, kDesignWidth, kButtonTop);
    // The filter catches the canvas's resizes so the preview follows them; see eventFilter.
    canvas->installEventFilter(this);

    const struct {
        const char* name;
        const char* caption;
        int left;
    } buttons[] = {{"Command1", "Print", 855}, {"Command2", "Exit", 2655}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QLatin1String(b.caption), canvas);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        twips::place(button, b.left, kButtonTop, 1560, kButtonHeight);
        // The names are compared as text, so Command1 prints and every other entry closes the
        // window.
        if (b.name == QLatin1String("Command1"))
            connect(button, &QPushButton::clicked, this, &MailForm::print);
        else
            connect(button, &QPushButton::clicked, this, &QWidget::close);
    }
}

void MailForm::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(QStringLiteral("Print &Setup"), this, &MailForm::printSetup)
        ->setObjectName(QStringLiteral("mnuFileSetup"));
    file->addAction(QStringLiteral("Set &Copies"), this, &MailForm::setCopies)
        ->setObjectName(QStringLiteral("mnuFileCopies"));
}

bool MailForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        placePreview();
    // The event is always passed on, never swallowed.
    return QMainWindow::eventFilter(watched, event);
}

void MailForm::placePreview()
{
    // The page is centred across the whole window, in the space above the buttons, even while
    // the window is held at a size other than its design size.
    const QWidget* print = centralWidget()->findChild<QPushButton*>(QStringLiteral("Command1"));
    // The height comes from the Print button's current top rather than from kButtonTop, so after a
    // rescale the preview still ends where the buttons begin.
    preview_->setGeometry(0, 0, centralWidget()->width(), print->y());
    preview_->update();
}

Copies* MailForm::copiesWindow() const
{
    return copies_;
}

void MailForm::print()
{
    flyer::printAnnouncements(ctx_);
}

void MailForm::printSetup()
{
    ctx_.printing->setup();
}

void MailForm::setCopies()
{
    if (copies_) { // one copies window at a time
        copies_->raise();
        copies_->activateWindow();
        return;
    }
    copies_ = new Copies(ctx_, this);
    copies_->show();
}
