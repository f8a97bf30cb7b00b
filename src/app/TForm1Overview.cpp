// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Overview and selection handlers of the main window.
#include "app/TForm1.h"

namespace marivel {

void TForm1::HakeiHyouji() {}
void TForm1::ScrollBar1Change() {}
void TForm1::ScrollBar1Scroll(int) {}
void TForm1::SESampKeisan() {}
void TForm1::Image1MouseDown(MouseButton, int, int) {}
void TForm1::Image1MouseMove(int, int) {}
void TForm1::Image1MouseUp(MouseButton, int, int) {}
void TForm1::SpeedButton2Click() {}
void TForm1::SpeedButton3Click() {}

}  // namespace marivel
