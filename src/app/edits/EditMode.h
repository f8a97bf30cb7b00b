// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "curve/CurvePresets.h"
#include "document/SoundSlot.h"
#include "operations/CurveEdits.h"

namespace marivel {

class DocumentCommands;
class NoiseGenerator;

// What a mode's build may read besides the sound and the curve.
struct ModeContext {
  int volumePercent;  // the volume bar's position, 0..200
  NoiseGenerator& noise;
  DocumentCommands& documents;
  const std::string& mixFile;  // the file the mixing panel chose, or empty
};

// A mode's radio button in the curve editor's group box.
struct ModeButton {
  std::string_view caption;  // Japanese
  // The control it is made after: the order of making is also the order of painting.
  std::string_view createdAfter;
  int left, top, width, height;
  int tabOrder;
};

// One edit the curve drives, as the window, the help and the history know it. Each mode is
// a file of its own in this folder, listed once in EditRegistry.cpp; its Japanese texts are
// marked with MARIVEL_TEXT and their English is in the translation catalogue.
struct EditMode {
  std::string_view id;  // the radio button's id ("H2")
  ModeButton button;
  int helpTopic;
  // The texts beside the top, the middle and the bottom of the edit window (Label1..3).
  std::string_view top, middle, bottom;
  bool volumeBar;             // SB1 with its label Label10
  bool mixingPanel;           // Panel3
  std::string_view undoName;  // what the edit menu calls its Apply
  // The edit of current; none leaves the sound as it is (the mode had nothing to build).
  std::optional<SoundSlot> (*build)(const ModeContext& context, const SoundSlot& current,
                                    const CurveEditInputs& inputs);
  // Where a built-in shape chosen in this mode runs: the rising and repeating shapes, and
  // the falling ones; so that a shape means in this mode what its name says.
  ShapeSpan risingShapes{};
  ShapeSpan fallingShapes{};
};

// The modes in the order of their ids; the first is the mode of a new document.
std::span<const EditMode* const> editModeList();
// The mode whose radio button is id, or nullptr.
const EditMode* editModeNamed(std::string_view id);

}  // namespace marivel
