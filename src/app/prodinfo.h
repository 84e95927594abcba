#pragma once

#include <QDialog>

struct AppContext;

// "Corravin Information": the product, its version and its maker.
class ProdInfo : public QDialog {
    Q_OBJECT
public:
    ProdInfo(AppContext& ctx, QWidget* opener);

    static QString versionText();
};
