/*
 * Asks for the number of announcements to print and stores it in the flyer state. The window is a
 * top-level widget with no parent, deleted when it closes. It is sized in design twips, restores
 * its saved geometry and is tied to its opener through HideParent. OK and Enter in the field both
 * store the count, while Cancel only closes the window.
 */
#include "labels/copies.h"

#include "platform/numbertext.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

namespace {

constexpr int kDesignWidth = 4905;
constexpr int kDesignHeight = 1560;

} // namespace

Copies::Copies(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("Copies"));
    setWindowTitle(QStringLiteral("Print Copies"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(twips::designFont(8.25));

    auto* question = new QLabel(QStringLiteral("Number of Announcements to Print?"), this);
    question->setObjectName(QStringLiteral("Label1"));
    question->setFont(twips::designFont(9.75));
    twips::place(question, 120, 180, 3900, 315);

    copies_ = new QLineEdit(this);
    copies_->setObjectName(QStringLiteral("EF_Copies"));
    // The maximum length and the validator together allow counts from 0 to 99, and an empty field.
    copies_->setMaxLength(2);
    // Only a count makes sense here; anything else is simply not taken.
    copies_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), copies_));
    twips::place(copies_, 4080, 135, 600, 375);
    // A count of 0 or less leaves the field empty instead of showing it.
    if (ctx_.state.flyer.announcements > 0)
        copies_->setText(QString::number(ctx_.state.flyer.announcements));
    // Enter in the field does the same as OK.
    connect(copies_, &QLineEdit::returnPressed, this, &Copies::accept);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command3D1"));
    // Enter in the field is left to returnPressed, not to a default button.
    ok->setAutoDefault(false);
    twips::place(ok, 960, 840, 1335, 450);
    connect(ok, &QPushButton::clicked, this, &Copies::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command3D2"));
    cancel->setAutoDefault(false);
    twips::place(cancel, 2610, 840, 1335, 450);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    auto* geometry = new FormGeometry(this, this, ctx_, objectName());
    geometry->load();
    // Called after the geometry is restored, once the window is fully built.
    HideParent::attach(this, opener, ctx_.state);
}

void Copies::accept()
{
    // The text is rounded to a whole number, so "7" stores 7.
    ctx_.state.flyer.announcements = int(std::lround(numbertext::decimalValue(copies_->text())));
}
