/*
 * Builds the "Advanced Functions" window: five work buttons and an Exit button, stacked in one
 * column on a canvas in design units. A work button runs nothing itself; it only emits
 * workRequested with its Work and this window as opener. After the buttons are built, the design
 * size is applied, the saved geometry is loaded, and HideParent is attached with the opener and
 * the shared state.
 */
#include "tournaments/advanced.h"

#include "shell/appcontext.h"
#include "shell/designsize.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QPushButton>

namespace {

constexpr int kDesignWidth = 4815;
constexpr int kDesignHeight = 4230;

} // namespace

Advanced::Advanced(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("Advanced"));
    setWindowTitle(QStringLiteral("Advanced Functions"));
    setFont(twips::designFont(8.25));
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);

    using Work = tournamentwork::Work;
    const struct {
        const char* caption;
        Work work;
    } buttons[] = {{"Print Rodeo Notification Flyers", Work::Flyers},
                   {"Print Mailing Labels", Work::Labels},
                   {"Rodeo Pre-Registration", Work::PreRegistration},
                   {"Rodeo Check-in", Work::CheckIn},
                   {"Rodeo Result Posting", Work::Pairing}};
    int top = 120;
    // There are six slots, 660 apart, starting at 120. The first five use buttons[i] and the sixth
    // is Exit. The array has five entries, so index 5 is never read.
    for (int i = 0; i < 6; ++i, top += 660) {
        const bool exit = i == 5;
        auto* button = new QPushButton(
            exit ? QStringLiteral("Exit") : QLatin1String(buttons[i].caption), canvas);
        button->setObjectName(QStringLiteral("Command3D%1").arg(i + 1));
        button->setFont(twips::designFont(9.75));
        twips::place(button, 120, top, kDesignWidth - 240, 570);
        if (exit) {
            connect(button, &QPushButton::clicked, this, &QWidget::close);
            continue;
        }
        const Work work = buttons[i].work;
        // work is captured by value, so each button keeps its own Work after the loop ends.
        connect(button, &QPushButton::clicked, this,
                [this, work] { Q_EMIT workRequested(work, this); });
    }

    designsize::apply(this, kDesignHeight, kDesignWidth, designsize::MenuBar::Ignored);
    geometry_ = new FormGeometry(this, canvas, ctx_, objectName());
    geometry_->load();
    HideParent::attach(this, opener, ctx_.state);
}
