// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/AboutLayout.h"

#include <algorithm>

namespace marivel {

// Shrinks the text a pixel at a time until it is at most 298 wide (314 less two margins of 8) or
// at minimum height, and only then picks the left edge.
AboutPlacement AboutLayout::placeLabel(const AboutLabel& label,
                                       const std::function<int(int pixelHeight)>& textWidth) {
  const int room = ClientWidth - Margin;
  int height = label.pixelHeight;
  int width = textWidth(height);
  while (Margin + width > room && height > MinPixelHeight) width = textWidth(--height);
  const int left = label.left + width <= room ? label.left : std::max(Margin, room - width);
  return {left, height};
}

}  // namespace marivel
