// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <functional>

#include "app/Accessibility.h"

class QWidget;

namespace marivel {

// A widget that assistive technology reads, and may set, as a value within a range.
struct ValueSource {
  std::function<AccessibleValue()> read;
  std::function<void(double value)> write;  // empty: the value is read only
};

// Lets assistive technology read a widget through its value source, with the given role.
// Call once per widget, before any interface of it is asked for.
void exposeValue(QWidget* widget, int role, ValueSource source);

// Tells assistive technology that a widget's value may have changed.
void announceValue(QWidget* widget);

}  // namespace marivel
