// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "curve/EditCurve.h"
#include "wavefile/ReadOnlyFile.h"

namespace marivel {

// The curve file (.mvcurve), plain text:
//
//   marivel-curve 1
//   points 4
//   0 33 66 99
//
// The first line names the format and its version; "points N" gives the point count
// (2..255); then exactly N whole numbers 0..99, the points in order, split over any lines
// by blanks. Lines that start with '#' and empty lines are ignored anywhere.

// A curve file is a few hundred bytes; a larger file than this is refused unread.
inline constexpr std::size_t MaxCurveFileBytes = 64 * 1024;

enum class CurveFileError {
  None,
  CannotOpen,       // the file could not be read: file says why
  NotCurveFile,     // the first line is not "marivel-curve 1"
  BadPointCount,    // no "points N" with N in 2..255
  BadValue,         // a value that is no whole number in 0..99
  WrongValueCount,  // more or fewer values than points
  TooLarge,         // a file of more than MaxCurveFileBytes
};

struct CurveFileRead {
  CurveFileError error = CurveFileError::None;
  EditCurve curve;   // with error None: the point count and the points read
  int line = 0;      // with an error: the line it was found on (1-based; 0 for the end)
  ReadFailure file;  // CannotOpen: the system's error, or no regular file
};

// The text of a curve file for curve's points 0 .. PointCount - 1, eight values a line.
std::string curveFileText(const EditCurve& curve);

// Reads a curve file's text. Entries past the point count are 50, the centre line.
CurveFileRead readCurveFile(std::string_view text);

// Reads the curve file at path, through the one reader of files (a named pipe in its place is
// refused at once), and then its text.
CurveFileRead loadCurveFile(const std::string& path);

}  // namespace marivel
