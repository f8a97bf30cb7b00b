// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace marivel::testing {

// The user "nobody": another user than the one that runs the tests (tests run as root in CI).
struct OtherUser {
  uid_t uid = 65534;
  gid_t gid = 65534;
};

inline OtherUser otherUser() {
  OtherUser user;
  if (const passwd* entry = ::getpwnam("nobody")) {
    user.uid = entry->pw_uid;
    user.gid = entry->pw_gid;
  }
  return user;
}

// Runs body in a child process as the other user and returns its exit status (what body
// returned), or -1 when the child could not become that user or died. As another user than
// root the test cannot change users: body then runs in this process, as this user.
inline int asOtherUser(const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  const OtherUser user = otherUser();
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
      ::_exit(255);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace marivel::testing
