#pragma once

#include "shell/state/labelstate.h"

class SettingsStore;

// The label window's choices as the settings keep them ("Label Members", "Label Order" and the
// flag "Label Lead Page"). A value missing reads as labels always were: every member, zip-code
// order, the lead page printed; so does a member choice or order not understood.
namespace labelchoices {

LabelChoices read(const SettingsStore& settings);
void write(SettingsStore& settings, const LabelChoices& choices);

} // namespace labelchoices
