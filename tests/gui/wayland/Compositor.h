// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QImage>
#include <string>

#include "support/TempDir.h"

namespace marivel::testing {

// A private weston on its headless backend, drawing with its software renderer into memory,
// with a runtime folder of its own; stopped when this ends.
class Compositor {
 public:
  Compositor();
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // Empty once it takes clients, else why it did not start.
  const std::string& failure() const { return failure_; }
  std::string runtimeDir() const { return runtime_.dir(); }
  static const char* socketName() { return "marivel-test"; }

  // What the compositor shows now, taken by weston-screenshooter; a null image, with the
  // reason in why, when it could not be taken.
  QImage screenshot(std::string& why) const;

  // The compositor of this test program once it takes clients, else nullptr and the reason
  // in unavailable.
  static const Compositor* current;
  static std::string unavailable;

 private:
  TempDir runtime_;
  int pid_ = -1;
  std::string failure_;
};

}  // namespace marivel::testing
