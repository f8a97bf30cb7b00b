// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

#include "document/SoundSlot.h"

namespace marivel {

// The length change: a sound of lengthPosition × 0.1 seconds at the current rate, holding
// the start of the current sound and silence after it. Throws std::bad_alloc when no
// sound can count that many samples.
SoundSlot resizeSound(const SoundSlot& current, int lengthPosition);

// The caption of the length for a position of the length scroll bar: "0.1秒", "1秒", "2.5秒".
std::string lengthCaption(int lengthPosition);

}  // namespace marivel
