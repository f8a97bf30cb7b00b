// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "XServer.h"
#include "gui/Application.h"
#include "support/TempDir.h"

namespace marivel::testing {

const XServer* XServer::current = nullptr;

XServer::XServer() {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    failure_ = "no pipe for Xvfb";
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(pipeEnds[0]);
    const std::string fd = std::to_string(pipeEnds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd waiting{pipeEnds[0], POLLIN, 0};
  char c = 0;
  while (::poll(&waiting, 1, 20000) == 1 && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
    number += c;
  ::close(pipeEnds[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start (is the xvfb package installed?)";
    return;
  }
  display_ = ":" + number;
}

XServer::~XServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace marivel::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no server.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  marivel::testing::XServer server;
  marivel::testing::XServer::current = &server;
  // The window keeps its settings here, never in the user's own.
  const marivel::testing::TempDir config;
  ::setenv("XDG_CONFIG_HOME", config.dir().c_str(), 1);
  std::unique_ptr<QApplication> app;
  if (!server.display().empty()) {
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    app = std::make_unique<QApplication>(argc, argv);
    marivel::setUpApplication();
  }
  return RUN_ALL_TESTS();
}
