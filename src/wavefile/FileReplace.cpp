// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/FileReplace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "wavefile/HeldFiles.h"
#include "wavefile/WriteTarget.h"

namespace marivel {

namespace {

bool isReplacementName(std::string_view name) {
  constexpr std::string_view prefix = ReplacementPrefix;
  return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

// Creates the temporary file in dir (as mkostemp would, but below a directory descriptor) and
// locks it; -1 with errno set on failure.
int createTemporary(int dir, std::string& name) {
  static constexpr std::string_view Letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) return -1;
    name = ReplacementPrefix;
    for (const unsigned char r : random) name += Letters[r % Letters.size()];
    const int fd =
        ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0 || holdFile(fd, true)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// What the new file takes over from the one it replaces: permissions, owner and group.
void takeOverAttributes(int fd, const struct stat* old) {
  if (old == nullptr) {
    // The usual permissions of a new file, not the temporary file's private 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return;
  }
  if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd, uid_t(-1), old->st_gid);
  }
  // After the owner change, which clears the set-id bits.
  ::fchmod(fd, old->st_mode & 07777);
}

}  // namespace

FileResult replaceFile(const std::string& target, const std::function<bool(ByteSink&)>& write) {
  const WriteTarget place(target);
  if (!place.result().ok) return place.result();
  const int dir = place.directory();
  const char* name = place.name().c_str();
  const std::string& file = place.path();

  struct stat old {};
  const bool exists = ::fstatat(dir, name, &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return FileResult::failed(FileStep::Open, file, errno);
  if (exists) {
    if (!S_ISREG(old.st_mode)) return FileResult::refused(file, FileRefusal::NotRegularFile);
    if (old.st_nlink > 1) return FileResult::refused(file, FileRefusal::SeveralNames);
    // The system's own answer whether this user may write the file; nothing is changed.
    const int check = ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (check < 0) return FileResult::failed(FileStep::Open, file, errno);
    ::close(check);
  }

  removeAbandonedFiles(dir, isReplacementName);
  std::string temporary;
  const int fd = createTemporary(dir, temporary);
  if (fd < 0) return FileResult::failed(FileStep::Create, file, errno);

  FileDescriptorSink sink(fd);
  FileResult result;
  if (!write(sink)) {
    result = FileResult::failed(FileStep::Write, file, sink.error());
  } else {
    takeOverAttributes(fd, exists ? &old : nullptr);
    if (::fsync(fd) != 0) result = FileResult::failed(FileStep::Sync, file, errno);
  }
  if (result.ok && ::renameat(dir, temporary.c_str(), dir, name) != 0)
    result = FileResult::failed(FileStep::Rename, file, errno);
  if (!result.ok) ::unlinkat(dir, temporary.c_str(), 0);
  // Closed after the rename: the lock tells a cleaner that the file is still in use.
  ::close(fd);
  if (result.ok) {
    // Makes the new name last; the file itself is already in place.
    const int dirFd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
  }
  return result;
}

}  // namespace marivel
