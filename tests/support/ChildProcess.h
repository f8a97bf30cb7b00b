// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace marivel::testing {

struct ChildLimits {
  rlim_t addressSpace = RLIM_INFINITY;  // RLIMIT_AS, bytes
  unsigned seconds = 60;                // then SIGALRM ends it
};

// The address space this process holds now, in bytes: a limit above it leaves that much room.
inline rlim_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * rlim_t(::sysconf(_SC_PAGESIZE));
}

// Runs body in a child process under the limits and returns what body returned (0 to 254),
// or -1 when the child died (out of time, or of memory where nothing caught it).
inline int inChild(const std::function<int()>& body, ChildLimits limits) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlimit space{limits.addressSpace, limits.addressSpace};
    if (::setrlimit(RLIMIT_AS, &space) != 0) ::_exit(255);
    ::alarm(limits.seconds);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace marivel::testing
