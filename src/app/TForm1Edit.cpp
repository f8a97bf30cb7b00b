// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Curve-driven edits and mixing handlers of the main window.
#include "app/TForm1.h"

namespace marivel {

void TForm1::CreateWave() {}
void TForm1::H1Click() {}
void TForm1::H2Click() {}
void TForm1::H3Click() {}
void TForm1::H4Click() {}
void TForm1::H5Click() {}
void TForm1::H6Click() {}
void TForm1::SB1Change() {}
void TForm1::Button4Click() {}
void TForm1::Button5Click() {}
void TForm1::Panel3Click() {}

}  // namespace marivel
