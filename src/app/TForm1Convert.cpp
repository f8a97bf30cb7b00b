// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Format conversion handlers of the main window.
#include <new>

#include "app/TForm1.h"
#include "operations/FormatConversion.h"

namespace marivel {

void TForm1::HenkanWave() {
  Dmem();
  const std::uint32_t rate = s1.checked ? 11025 : s2.checked ? 22050 : 44100;
  try {
    finishBuild(ScratchState::ssConvert, convertFormat(doc_.CurrentSound, rate, bit.checked));
  } catch (const std::bad_alloc&) {
    reportBuildFailure();
  }
}

// A changed choice of format makes a built conversion stale.
void TForm1::s1Click() { Dmem(); }
void TForm1::s2Click() { Dmem(); }
void TForm1::s4Click() { Dmem(); }
void TForm1::bitClick() { Dmem(); }

void TForm1::Button1Click() { testOperation(ScratchState::ssConvert, &TForm1::HenkanWave); }

// The conversion commits with its format.
void TForm1::Button2Click() { applyOperation(ScratchState::ssConvert, &TForm1::HenkanWave, true); }

}  // namespace marivel
