// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Prints the program directory as a program at this one's place finds it: the tests copy it
// into the layouts a program is found in.
#include <cstdio>

#include "wavefile/ProgramDir.h"

int main() { return std::fputs(marivel::programDirectory().c_str(), stdout) < 0 ? 1 : 0; }
