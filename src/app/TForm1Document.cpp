// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Document command handlers of the main window: open, save, the save question, drops.
#include "app/TForm1.h"

namespace marivel {

bool TForm1::HozonKakunin() { return true; }
bool TForm1::FileOpen(const std::string&) { return false; }
bool TForm1::hFileOpen(const std::string&) { return false; }
void TForm1::openAfterReading(const std::string&) {}
void TForm1::New1Click() { NewFile(); }
void TForm1::Open1Click() {}
void TForm1::K1Click() {}
void TForm1::SaveAs1Click() {}
void TForm1::Exit1Click() { platform_.requestClose(); }
bool TForm1::FormCloseQuery() { return true; }
void TForm1::WMDropFiles(const std::vector<std::string>&) {}

}  // namespace marivel
