// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Edit curve, edit window and period handlers of the main window.
#include "app/TForm1.h"

namespace marivel {

void TForm1::Image2MouseDown(MouseButton, int, int) {}
void TForm1::Image2MouseMove(int, int) {}
void TForm1::Image2MouseUp(MouseButton, int, int) {}
void TForm1::GroupBox1MouseDown(MouseButton, int, int) {}
void TForm1::GroupBox1MouseUp(MouseButton, int, int) {}
void TForm1::UpDown1Changing() {}
void TForm1::UpDown1Click(bool) {}
void TForm1::UpDown2Changing() {}
void TForm1::UpDown2Click(bool) {}
void TForm1::UpDown3Changing() {}
void TForm1::Button8Click() {}
void TForm1::SpinEdit1Exit() {}
void TForm1::HensyuuHyouji() {}
void TForm1::SBHensyuChange() {}
void TForm1::Button6Click() {}
void TForm1::SpeedButton1Click() {}
void TForm1::periodAtNew() {}

}  // namespace marivel
