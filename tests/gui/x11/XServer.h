// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

namespace marivel::testing {

// A private Xvfb on a display number of its own choosing, stopped when this ends.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N" once the server answers, or empty with the reason in failure().
  const std::string& display() const { return display_; }
  const std::string& failure() const { return failure_; }

  // The server of this test program, or nullptr before main has started it.
  static const XServer* current;

 private:
  int pid_ = -1;
  std::string display_;
  std::string failure_;
};

}  // namespace marivel::testing
