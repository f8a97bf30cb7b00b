// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>
#include <array>

#include "app/edits/EditMode.h"

namespace marivel {

// One line a mode, in the order of the ids: each declares the row its mode's own file defines
// and lists it, so that nothing else names it.
// clang-format off
static constinit const std::array modes{
    [] { extern const EditMode waveformMode; return &waveformMode; }(),
    [] { extern const EditMode volumeMode; return &volumeMode; }(),
    [] { extern const EditMode pitchMode; return &pitchMode; }(),
    [] { extern const EditMode noiseMode; return &noiseMode; }(),
    [] { extern const EditMode deletionMode; return &deletionMode; }(),
    [] { extern const EditMode mixingMode; return &mixingMode; }(),
};
// clang-format on

std::span<const EditMode* const> editModeList() { return modes; }

const EditMode* editModeNamed(std::string_view id) {
  const auto mode =
      std::find_if(modes.begin(), modes.end(), [id](const EditMode* m) { return m->id == id; });
  return mode != modes.end() ? *mode : nullptr;
}

}  // namespace marivel
