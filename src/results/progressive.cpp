/*
 * A modal dialog asks for the number of go-rounds of an event and keeps it in the event's
 * progressive file. The constructor lays out a label, one box and an OK button at fixed twip
 * positions, and shows the stored count when the file can be read. Each key press in the box first
 * passes through eventFilter, where the progressions rules may refuse it. Each edit is checked
 * again after typing. OK hands the text to progressions::save and closes the dialog only when the
 * save succeeds.
 */
#include "results/progressive.h"

#include "events/eventfilenames.h"
#include "platform/textfile.h"
#include "results/placing.h"
#include "results/resultposting.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Progresn::Progresn(AppContext& ctx, const QString& nnn, QWidget* opener)
    : QDialog(opener), ctx_(ctx), path_(ctx.state.pathOf(eventfiles::progressiveFile(nnn)))
{
    setObjectName(QStringLiteral("Progresn"));
    setWindowTitle(QStringLiteral("# of Progressive Ropings"));
    setModal(true);
    setFont(twips::designFont(8.25, false));

    auto* label = new QLabel(QStringLiteral("# of Progressions"), this);
    label->setObjectName(QStringLiteral("Label1"));
    twips::place(label, 240, 300, 1680, 300);
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("EF_Progressions"));
    twips::place(count_, 2040, 240, 615, 315);
    // The filter lets eventFilter see each key press before the box inserts its character.
    count_->installEventFilter(this);
    connect(count_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // afterTyping may return other text, so setText runs only then; setText does not emit
        // textEdited, so this cannot call itself again.
        const QString kept = progressions::afterTyping(text, *ctx_.prompter);
        if (kept != text)
            count_->setText(kept);
    });
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Command3D1"));
    okButton->setDefault(true);
    twips::place(okButton, 1080, 780, 1215, 375);
    connect(okButton, &QPushButton::clicked, this, &Progresn::ok);

    // A missing or unreadable file leaves the box empty, so OK then asks for a count.
    if (const auto state = progressivefile::read(path_))
        count_->setText(QString::number(state->progressions));

    twips::resizeWindow(this, 1680, 3450);
    auto* geometry = new FormGeometry(this, this, ctx_, QStringLiteral("Progresn"));
    geometry->load();
}

bool Progresn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == count_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Backspace is let through at once and never reaches acceptKey or the base filter.
        if (key->key() == Qt::Key_Backspace)
            return false;
        // Only a single printable character is tested and swallowed when refused; navigation keys
        // pass, and pasted text is caught by the textEdited check instead.
        if (text.size() == 1 && text[0].isPrint() &&
            !progressions::acceptKey(text[0], *ctx_.prompter))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Progresn::ok()
{
    if (progressions::save(path_, count_->text(), *ctx_.prompter)) {
        accept();
        return;
    }
    // A refused count keeps the dialog open with the cursor back in the box.
    count_->setFocus();
}
