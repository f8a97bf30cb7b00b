// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/HeldFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marivel {

// Uses flock to tell files in use from leftovers: holdFile() takes the lock, and
// removeAbandonedFiles() deletes a matching file when it gets that lock without waiting. The link
// count is read after locking, because a file may lose its name while the caller waits.
bool holdFile(int fd, bool wait) {
  struct stat info {};
  return ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 &&
         info.st_nlink > 0;
}

void removeAbandonedFiles(const std::string& dir, bool (*matches)(std::string_view name)) {
  const int dirFd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  removeAbandonedFiles(dirFd, matches);
  ::close(dirFd);
}

void removeAbandonedFiles(int dir, bool (*matches)(std::string_view name)) {
  // Opened anew because an O_PATH descriptor cannot be listed, and closedir() then closes this one
  // and not the caller's.
  const int listingFd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listingFd < 0) return;
  DIR* listing = ::fdopendir(listingFd);
  if (listing == nullptr) {
    ::close(listingFd);
    return;
  }
  const int dirFd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (!matches(entry->d_name)) continue;
    // O_NONBLOCK keeps a named pipe from blocking the open, and O_NOFOLLOW makes a symbolic link
    // fail and be skipped.
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {
    }, named{};
    // The name must still be the file that was found free, not one made since.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        holdFile(fd, false) && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

}  // namespace marivel
