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

  // Starts openbox on the server, as a desktop without one of its own has it, and waits until
  // it manages windows; stopped with the server. Empty, or why it did not start.
  std::string startWindowManager();

 private:
  int pid_ = -1;
  int windowManagerPid_ = -1;
  std::string display_;
  std::string failure_;
};

}  // namespace marivel::testing
