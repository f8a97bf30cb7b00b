// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// About box and help handlers of the main window.
#include "app/TForm1.h"

namespace marivel {

void TForm1::About1Click() {}
void TForm1::Contents1Click() {}
int TForm1::helpTopicFor(std::string_view) const { return 0; }
void TForm1::helpRequested(std::string_view) {}

}  // namespace marivel
