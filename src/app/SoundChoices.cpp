// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/SoundChoices.h"

#include "operations/FormatConversion.h"
#include "operations/LengthChange.h"

namespace marivel {

// Turns the length bar and the format buttons into arguments for the two sound operations. The
// controls themselves hold the choices, so a build reads them as they stand at that moment.
// Nothing here remembers what was built: a changed choice has to discard it through PreviewCycle.
LengthChoice::LengthChoice(ControlTable& controls, PreviewCycle& preview)
    : bar_(controls["SBlong"]), caption_(controls["Label9"]), preview_(preview) {}

void LengthChoice::showLength() { caption_.caption = lengthCaption(bar_.position); }

void LengthChoice::lengthChanged() {
  showLength();
  preview_.discardBuilt();
}

SoundSlot LengthChoice::build(const SoundSlot& current) const {
  return resizeSound(current, bar_.position);
}

ConversionChoice::ConversionChoice(ControlTable& controls, PreviewCycle& preview)
    : rate11k_(controls["s1"]),
      rate22k_(controls["s2"]),
      rate44k_(controls["s4"]),
      sixteenBit_(controls["bit"]),
      preview_(preview) {}

std::uint32_t ConversionChoice::targetRate() const {
  // s4 is not consulted: with neither s1 nor s2 checked the rate is 44100.
  return rate11k_.checked ? 11025 : rate22k_.checked ? 22050 : 44100;
}

// Sets the checks alone; a built conversion is not discarded here.
void ConversionChoice::resetForNewSound() {
  rate11k_.checked = true;
  rate22k_.checked = false;
  rate44k_.checked = false;
  sixteenBit_.checked = false;
}

SoundSlot ConversionChoice::build(const SoundSlot& current) const {
  return convertFormat(current, targetRate(), sixteenBit());
}

}  // namespace marivel
