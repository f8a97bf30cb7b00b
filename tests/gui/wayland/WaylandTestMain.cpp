// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "Compositor.h"
#include "gui/Application.h"

namespace marivel::testing {

const Compositor* Compositor::current = nullptr;
std::string Compositor::unavailable = "not started";

namespace {

// Whether a client can connect to the socket at path.
bool accepts(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

// Runs program in folder as a client of the compositor, to its end: true when it exited
// with 0.
bool runIn(const std::string& folder, const Compositor& compositor, const char* program) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("XDG_RUNTIME_DIR", compositor.runtimeDir().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", Compositor::socketName(), 1);
    ::alarm(20);
    ::execlp(program, program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The last line of the file that says anything, or that it says nothing.
std::string lastLine(const std::string& path) {
  std::ifstream in(path);
  std::string line, last = "(its log is empty)";
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

}  // namespace

Compositor::Compositor() {
  if (runtime_.dir() == "/") {
    failure_ = "no runtime folder for weston";
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setenv("XDG_RUNTIME_DIR", runtime_.dir().c_str(), 1);
    // Its warnings go to its log with the rest, not into the test's output.
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    const std::string socket = std::string("--socket=") + socketName();
    const std::string log = "--log=" + runtime_.file("weston.log");
    // --debug lets weston-screenshooter take what the output shows.
    ::execlp("weston", "weston", "--backend=headless-backend.so", "--use-pixman", "--width=1280",
             "--height=800", "--idle-time=0", "--no-config", "--debug", socket.c_str(), log.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string socket = runtime_.file(socketName());
  for (int tries = 0; tries < 400; ++tries) {
    if (accepts(socket)) return;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      failure_ = WIFEXITED(status) && WEXITSTATUS(status) == 127
                     ? "weston is not installed (the weston package)"
                     : "weston did not start: " + lastLine(runtime_.file("weston.log"));
      return;
    }
    ::usleep(50000);
  }
  failure_ = "weston took no client within 20 s";
}

Compositor::~Compositor() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

QImage Compositor::screenshot(std::string& why) const {
  const TempDir folder;
  if (!runIn(folder.dir(), *this, "weston-screenshooter")) {
    why = "weston-screenshooter failed";
    return {};
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.dir())) {
    QImage image(QString::fromStdString(entry.path().string()));
    if (!image.isNull()) return image.convertToFormat(QImage::Format_RGB32);
  }
  why = "weston-screenshooter wrote no picture";
  return {};
}

}  // namespace marivel::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no compositor.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  using marivel::testing::Compositor;
  // Without Qt's platform for Wayland the application could not even start.
  const bool platform = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                          "/platforms/libqwayland-generic.so");
  std::optional<Compositor> compositor;
  if (!platform) {
    Compositor::unavailable = "Qt's Wayland platform is not installed (the qt6-wayland package)";
  } else if (compositor.emplace(); !compositor->failure().empty()) {
    Compositor::unavailable = compositor->failure();
  } else {
    Compositor::current = &*compositor;
  }
  // The window keeps its settings here, never in the user's own.
  const marivel::testing::TempDir config;
  ::setenv("XDG_CONFIG_HOME", config.dir().c_str(), 1);
  std::unique_ptr<QApplication> app;
  if (Compositor::current != nullptr) {
    ::setenv("XDG_RUNTIME_DIR", compositor->runtimeDir().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", Compositor::socketName(), 1);
    ::setenv("QT_QPA_PLATFORM", "wayland", 1);
    app = std::make_unique<QApplication>(argc, argv);
    marivel::setUpApplication();
  }
  return RUN_ALL_TESTS();
}
