/*
 * Builds the product information dialog: three centred labels and an Exit button placed in twips,
 * inside a fixed-size window centred on the screen. The dialog deletes itself when closed, and it
 * hands the opener and the program state to HideParent once its controls are in place.
 */
#include "app/prodinfo.h"

#include "shell/appcontext.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QLabel>
#include <QPushButton>

QString ProdInfo::versionText()
{
    // CORRAVIN_VERSION must be defined as a string when this file is compiled, or the build fails.
    return QStringLiteral(CORRAVIN_VERSION);
}

ProdInfo::ProdInfo(AppContext& ctx, QWidget* opener)
{
    setObjectName(QStringLiteral("ProdInfo"));
    setWindowTitle(QStringLiteral("Corravin Information"));
    // Closing frees the dialog, so a caller that creates it with new does not delete it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* product = new QLabel(QStringLiteral("Corravin"), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    product->setFont(twips::designFont(18));
    product->setAlignment(Qt::AlignCenter);
    twips::place(product, 240, 240, 4800, 600);

    auto* version = new QLabel(QStringLiteral("Version ") + versionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    twips::place(version, 240, 900, 4800, 300);

    auto* maker = new QLabel(QStringLiteral("Rodeo office software for team ropings and "
                                            "tournaments.\nBrindlecove Software"),
                             this);
    maker->setObjectName(QStringLiteral("lblMaker"));
    maker->setAlignment(Qt::AlignCenter);
    twips::place(maker, 240, 1320, 4800, 600);

    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("Command3D1"));
    twips::place(exit, 1920, 2100, 1440, 420);
    // Exit closes the dialog, and with WA_DeleteOnClose that also deletes it.
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    // The size fits the controls: the button's bottom edge is at 2520 twips and the labels' right
    // edge is at 5040 twips.
    twips::resizeWindow(this, 2760, 5280);
    twips::centreOnScreen(this);
    HideParent::attach(this, opener, ctx.state);
}
