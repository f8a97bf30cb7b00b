// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

class QRadioButton;

namespace marivel {

// Lets assistive technology read a radio button whose group the logic keeps as the radio
// button it is. Qt takes a radio button without its own exclusivity for a check box.
void exposeAsRadioButton(QRadioButton* button);

}  // namespace marivel
