#pragma once

#include "shell/state/labelstate.h"

// Avery 5160: three columns of ten 2.625" x 1" labels, with equal inner margins.
LabelStock avery5160();

// A stock known only by its name, as a missing LABELS.INI section leaves it.
LabelStock stockNamed(const QString& name);
