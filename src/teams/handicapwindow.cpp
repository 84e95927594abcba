/*
 * Builds the "Set Handicap" dialog with one caption and edit box per rating total, from 2 up to
 * the top total that handicapsheet derives from the roping number. The boxes start with the values
 * handicapsheet reads for the event's handicap file. An event filter on every box refuses typed
 * characters that handicapsheet does not accept. Save passes the boxes' texts, total 2 first, to
 * handicapsheet::save and closes. When the event file name gives no number, nothing is written and
 * Save only closes.
 */
#include "teams/handicapwindow.h"

#include "events/eventfilenames.h"
#include "platform/textfile.h"
#include "shell/appcontext.h"
#include "shell/hideparent.h"
#include "shell/twips.h"
#include "teams/handicapsheet.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kDesignWidth = 3420;
}

Handicap::Handicap(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("Handicap"));
    setWindowTitle(QStringLiteral("Set Handicap"));
    const QFont font = twips::designFont(8.25, false);
    setFont(font);
    // An empty number text leaves path_ empty, and save() then closes without writing.
    const QString nnn = eventfiles::numberTextOf(ctx_.state.event.file);
    path_ = nnn.isEmpty() ? QString()
                          : textfile::resolveCase(ctx_.state.pathOf(eventfiles::handicapFile(nnn)));

    const double ropingNumber = ctx_.state.event.ropingNumber;
    const QStringList values = handicapsheet::initialValues(path_, ropingNumber);
    const int top = handicapsheet::topTotal(ropingNumber);
    QWidget* previous = nullptr;
    for (int t = 2; t <= top; ++t) {
        // Rows are 360 twips apart from 240 down, so total 2 sits at 240 and total 5 at 240 + 3 *
        // 360 = 1320.
        const int y = 240 + 360 * (t - 2);
        auto* label = new QLabel(handicapsheet::rowCaption(t), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(t));
        twips::place(label, 240, y, 2220, 285);
        // Where the substitute font runs wider than the design's, the caption gives way a little.
        QFont captionFont = font;
        // The caption shrinks in 0.25-point steps until it fits its width or reaches 6 points, so
        // a start of 8.25 takes at most nine steps.
        while (captionFont.pointSizeF() > 6 &&
               QFontMetrics(captionFont).horizontalAdvance(label->text()) > label->width())
            captionFont.setPointSizeF(captionFont.pointSizeF() - 0.25);
        label->setFont(captionFont);
        // value() gives empty text when the initial values are fewer than the rows, so such boxes
        // start blank.
        auto* box = new QLineEdit(values.value(t - 2), this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(t));
        twips::place(box, 2520, y, 615, 285);
        // Keys for this box pass through eventFilter below before the box sees them.
        box->installEventFilter(this);
        // Tab moves through the boxes from total 2 downwards, the same order as boxes_.
        if (previous)
            setTabOrder(previous, box);
        previous = box;
        boxes_.append(box);
    }
    // The buttons sit 460 twips below the top of the last row; with a top total of 11 that is 240
    // + 9 * 360 + 460 = 3940.
    const int buttonsTop = 240 + 360 * (top - 2) + 460;
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    // As the default button, Save is pressed by Enter, which the event filter lets through because
    // it carries no printable character.
    save->setDefault(true);
    twips::place(save, 360, buttonsTop, 1215, 420);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    twips::place(cancel, 1815, buttonsTop, 1215, 420);
    connect(save, &QPushButton::clicked, this, &Handicap::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    // The screen keeps the size its rows give it.
    setFixedSize(twips::toPixels(kDesignWidth), twips::toPixels(buttonsTop + 1300));
    twips::centreOnScreen(this);
    HideParent::attach(this, opener, ctx_.state);
}

// The texts come back in boxes_ order, total 2 first, which is the order handicapsheet::save
// takes.
QStringList Handicap::values() const
{
    QStringList out;
    for (const QLineEdit* box : boxes_)
        out.append(box->text());
    return out;
}

void Handicap::save()
{
    // On a failed write the message names only the file, and the dialog stays open so the typed
    // values are not lost.
    if (!path_.isEmpty() && !handicapsheet::save(path_, values())) {
        ctx_.prompter->tell(QStringLiteral("Unable to write the file ") + path_.section(u'/', -1),
                            QStringLiteral("File Error"), Prompter::Icon::Stop);
        return;
    }
    close();
}

bool Handicap::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without a character (arrows, Tab, Enter) keep their usual meaning.
        const bool typed = !text.isEmpty() && (text[0].isPrint() || text[0] == u'\b');
        if (typed && !handicapsheet::acceptsKey(text[0])) {
            ctx_.prompter->beep();
            ctx_.prompter->tell(handicapsheet::refusedKeyMessage(), windowTitle(),
                                Prompter::Icon::Warning);
            // Returning true consumes the key, so the box never receives the refused character.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
