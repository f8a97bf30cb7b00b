// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "app/Controls.h"
#include "document/PreviewCycle.h"

namespace marivel {

// The length of the length editor's scroll bar (SBlong) and its caption (Label9).
class LengthChoice {
 public:
  LengthChoice(ControlTable& controls, PreviewCycle& preview);

  void showLength();
  // The bar moved: the caption follows and what was built is stale.
  void lengthChanged();
  // The current sound at the chosen length.
  SoundSlot build(const SoundSlot& current) const;

 private:
  const Control& bar_;
  Control& caption_;
  PreviewCycle& preview_;
};

// The format the conversion makes: the rate (s1, s2, s4) and the sample width (bit).
class ConversionChoice {
 public:
  ConversionChoice(ControlTable& controls, PreviewCycle& preview);

  std::uint32_t targetRate() const;
  bool sixteenBit() const { return sixteenBit_.checked; }
  // A new document: 11 kHz, 8 bits.
  void resetForNewSound();
  // A changed choice makes a built conversion stale.
  void formatChoiceChanged() { preview_.discardBuilt(); }
  // The current sound in the chosen format.
  SoundSlot build(const SoundSlot& current) const;

 private:
  Control& rate11k_;
  Control& rate22k_;
  Control& rate44k_;
  Control& sixteenBit_;
  PreviewCycle& preview_;
};

}  // namespace marivel
