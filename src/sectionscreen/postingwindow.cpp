/*
 * Shows one board's two players and result choices at fixed positions in twips, and hands the
 * chosen outcome to the caller's Poster callback. The three result buttons and the digit keys both
 * lead to choose. choose closes the dialog only when the callback returns list text; otherwise the
 * window stays open for another try. The window's size and position are loaded through
 * FormGeometry under the dialog's object name. The text from the callback, or "Cancel", is kept
 * for result().
 */
#include "sectionscreen/postingwindow.h"

#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The window's design size in twips. It is passed to resizeWindow height first, then width.
constexpr int kDesignWidth = 9360;
constexpr int kDesignHeight = 6330;

// The picture across the top: a strip of board squares.
QPixmap boardStrip(int width, int height)
{
    // Paints two rows of squares, each as wide as half the height and at least 1 pixel. Columns
    // are added while a square's left edge is still inside the width, so the last square may be
    // cut off. Example: a height of 72 px gives 36 px squares; a width of 608 px gives 17 columns,
    // the last starting at 576. Colours alternate by the parity of row plus column, so the
    // top-left square is light.
    QPixmap strip(width, height);
    QPainter p(&strip);
    const int square = std::max(1, height / 2);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col * square < width; ++col) {
            const bool dark = (row + col) % 2 == 1;
            p.fillRect(col * square, row * square, square, square,
                       dark ? QColor(118, 150, 86) : QColor(238, 238, 210));
        }
    }
    return strip;
}

} // namespace

Post::Post(AppContext& ctx, const Game& game, Poster post, QWidget* parent)
    : QDialog(parent), ctx_(ctx), post_(std::move(post))
{
    setObjectName(QStringLiteral("Post"));
    setWindowTitle(QStringLiteral("Post Results"));
    setFont(twips::designFont(8.25));
    buildControls(game);
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    auto* geometry = new FormGeometry(this, this, ctx_, objectName());
    geometry->load();
}

void Post::buildControls(const Game& game)
{
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setScaledContents(true);
    // The strip is drawn at the label's pixel size, and scaled contents stretch it if the label's
    // size changes.
    picture->setPixmap(boardStrip(twips::toPixels(9120), twips::toPixels(1080)));
    twips::place(picture, 120, 120, 9120, 1080);

    auto* board = new QLabel(QStringLiteral("Board # ") + QString::number(game.board), this);
    board->setObjectName(QStringLiteral("Label5"));
    board->setFont(twips::designFont(12));
    board->setAlignment(Qt::AlignCenter);
    twips::place(board, 120, 1440, 9120, 420);

    const struct {
        const char* name;
        const char* caption;
        int left;
        int top;
        Outcome outcome;
    } buttons[] = {
        {"Command3D1", "White Won", 600, 2280, Outcome::WhiteWon},
        {"Command3D2", "Draw", 3630, 2280, Outcome::Draw},
        {"Command3D3", "Black Won", 6660, 2280, Outcome::BlackWon},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QLatin1String(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        // Tab order and focus aside, the three result buttons and Exit all turn off auto-default
        // for the same reason.
        button->setAutoDefault(false); // Enter alone must not post a result
        twips::place(button, b.left, b.top, 2100, 600);
        // The outcome is copied out of the table so the lambda captures it by value.
        const Outcome outcome = b.outcome;
        connect(button, &QPushButton::clicked, this, [this, outcome] { choose(outcome); });
    }
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("Command3D4"));
    exit->setAutoDefault(false);
    twips::place(exit, 3630, 3120, 2100, 600);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    QString where = game.section.trimmed();
    if (game.posted) {
        // Indexed by the integer value of Outcome, so this order must match the enum: WhiteWon,
        // Draw, BlackWon.
        const char* names[] = {"White Won", "Draw", "Black Won"};
        where += QStringLiteral(" - posted: ") + QLatin1String(names[int(*game.posted)]);
    }
    auto* section = new QLabel(where, this);
    section->setObjectName(QStringLiteral("Label6"));
    section->setAlignment(Qt::AlignCenter);
    twips::place(section, 120, 1860, 9120, 300);

    // White's side is left-aligned from 240 twips and Black's right-aligned from 4800. Each label
    // is 4320 twips wide, so the two halves meet without overlapping.
    const struct {
        const char* name;
        QString text;
        int left;
        int top;
        Qt::Alignment align;
    } labels[] = {
        {"Label7", QStringLiteral("White"), 240, 4080, Qt::AlignLeft},
        {"Label8", QStringLiteral("Black"), 4800, 4080, Qt::AlignRight},
        {"Label1", game.white, 240, 4440, Qt::AlignLeft},
        {"Label3", game.whiteRating, 240, 4920, Qt::AlignLeft},
        {"Label2", game.black, 4800, 4440, Qt::AlignRight},
        {"Label4", game.blackRating, 4800, 4920, Qt::AlignRight},
    };
    for (const auto& l : labels) {
        auto* label = new QLabel(l.text, this);
        label->setObjectName(QLatin1String(l.name));
        label->setFont(twips::designFont(10));
        label->setAlignment(l.align | Qt::AlignVCenter);
        twips::place(label, l.left, l.top, 4320, 360);
    }
}

// The keys 1, 0, = and 5 post at once, through the same path as the buttons.
void Post::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_1:
        choose(Outcome::WhiteWon);
        return;
    case Qt::Key_0:
        choose(Outcome::BlackWon);
        return;
    case Qt::Key_Equal:
    case Qt::Key_5:
        choose(Outcome::Draw);
        return;
    default:
        QDialog::keyPressEvent(event); // Escape leaves; Enter finds no default button
    }
}

// When the callback returns nothing, the window stays open and result() still reads "Cancel".
// Otherwise its text is kept and the dialog is accepted.
void Post::choose(Outcome outcome)
{
    const std::optional<QString> posted = post_(outcome);
    if (!posted)
        return;
    result_ = *posted;
    accept();
}
