// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "XServer.h"
#include "gui/Application.h"
#include "support/Servers.h"
#include "support/TempDir.h"

namespace marivel::testing {

// Runs the GUI tests against a private Xvfb process. The constructor forks the server and learns
// its display number through a pipe; startWindowManager() can then add openbox and probes it with
// a window of its own. A failure is kept as text rather than thrown: main() copies it into the
// string behind missingXServer(), which the window fixture consults. main() must export the
// display and scale before it builds the QApplication.
XServer::XServer() {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    failure_ = "no pipe for Xvfb";
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(pipeEnds[0]);
    // The write end stays open across exec, so Xvfb can be handed its number as text.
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
  // The 20 seconds apply to each byte. If exec fails, the child's exit closes the last write end,
  // so read returns 0 and number stays empty; "7" and a newline give ":7".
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
  // The window manager goes first, being a client of the server. Unstarted entries must be
  // skipped, since kill() with -1 would signal every process it may.
  for (const int pid : {windowManagerPid_, pid_}) {
    if (pid <= 0) continue;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
}

std::string XServer::startWindowManager() {
  if (display_.empty()) return failure_;
  windowManagerPid_ = ::fork();
  if (windowManagerPid_ == 0) {
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // It manages windows once it frames a small one mapped here: the window's parent is then
  // the frame, no longer the root.
  xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
  std::string failure = "openbox frames no window";
  if (xcb_connection_has_error(connection) == 0) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection, probe);
    xcb_flush(connection);
    // 400 tries 50 ms apart give openbox about 20 seconds; after that the initial failure text
    // stands.
    for (int tries = 0; tries < 400 && !failure.empty(); ++tries) {
      std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
          xcb_query_tree_reply(connection, xcb_query_tree(connection, probe), nullptr), &std::free);
      if (tree && tree->parent != screen->root) {
        failure.clear();
      } else if (::waitpid(windowManagerPid_, nullptr, WNOHANG) == windowManagerPid_) {
        // This waitpid has already reaped the child, so the destructor must not signal a pid the
        // system may reuse.
        windowManagerPid_ = -1;
        failure = "openbox did not start (is the openbox package installed?)";
        break;
      } else {
        ::usleep(50000);
      }
    }
    xcb_destroy_window(connection, probe);
  }
  xcb_disconnect(connection);
  return failure;
}

}  // namespace marivel::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no server.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  marivel::testing::XServer server;
  // A reference, so the assignments below reach the fixtures.
  std::string& missing = marivel::testing::missingXServer();
  if (server.display().empty()) missing = "no X server: " + server.failure();
  // --scale FACTOR: the window's scale; --window-manager: openbox frames the windows, and a
  // program that needs it has no server without it.
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--scale" && i + 1 < argc) {
      ::setenv("QT_SCALE_FACTOR", argv[i + 1], 1);
    } else if (option == "--window-manager" && missing.empty()) {
      if (const std::string failure = server.startWindowManager(); !failure.empty())
        missing = "no window manager: " + failure;
    }
  }
  // The window keeps its settings here, never in the user's own.
  const marivel::testing::TempDir config;
  ::setenv("XDG_CONFIG_HOME", config.dir().c_str(), 1);
  // Declared after server and config, so it is destroyed before the display it is connected to
  // goes away. Without a server it stays null and the tests still run.
  std::unique_ptr<QApplication> app;
  if (missing.empty()) {
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    app = std::make_unique<QApplication>(argc, argv);
    marivel::setUpApplication();
  }
  return RUN_ALL_TESTS();
}
