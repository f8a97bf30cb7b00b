// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QFont>

namespace marivel {

// The window face "ＭＳ Ｐゴシック" where it is installed, else the Debian face whose advance
// widths match it (Ume P Gothic: digits 6 px and "テスト" 29 px at 12 px), so that the texts
// fit the designed boxes; IPAPGothic serves where neither is there.
QFont designFont(int pixelHeight, bool bold = false);

// The plain system face of the About box's text lines.
QFont systemFont(int pixelHeight);

}  // namespace marivel
