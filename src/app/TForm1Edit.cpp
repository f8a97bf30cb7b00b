// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Curve-driven edits, format conversion and mixing handlers of the main window.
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
void TForm1::HenkanWave() {}
void TForm1::s1Click() {}
void TForm1::s2Click() {}
void TForm1::s4Click() {}
void TForm1::bitClick() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Panel3Click() {}

}  // namespace marivel
