/*
 * Builds label stocks for tests: one with the full Avery 5160 layout, and one with only a name
 * set.
 */
#include "support/labelfixture.h"

LabelStock avery5160()
{
    return {QStringLiteral("Avery - 5160"),
            8.5f,
            11,
            2.625f,
            1,
            3,
            10,
            0.5f,
            0.1875f,
            0.125f,
            0,
            0.1f,
            0.1f,
            0.05f,
            0.05f,
            QStringLiteral("LF")};
}

LabelStock stockNamed(const QString& name)
{
    // Every field but the name keeps the default LabelStock gives it.
    LabelStock stock;
    stock.name = name;
    return stock;
}
