// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Format conversion handlers of the main window.
#include "app/TForm1.h"

namespace marivel {

void TForm1::HenkanWave() {}
void TForm1::s1Click() {}
void TForm1::s2Click() {}
void TForm1::s4Click() {}
void TForm1::bitClick() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}

}  // namespace marivel
