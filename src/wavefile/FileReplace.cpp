// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "wavefile/HeldFiles.h"

namespace marivel {

namespace {

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// As the system's own rule for shared directories (fs.protected_symlinks): in a directory
// that everyone may write and whose sticky bit is set, only a link of this user's, or of
// the directory's owner, is followed; another user's link there could name any file of ours.
bool mayFollow(const std::string& path, const struct stat& link) {
  struct stat dir {};
  if (::stat(parentOf(path).c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

// The file that path names once every symbolic link on the way is followed; it may not
// exist yet (a link to a file still to be made).
std::optional<std::string> followLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (!mayFollow(path, info)) {
      errno = EACCES;
      return std::nullopt;
    }
    std::string link(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || std::size_t(n) >= link.size()) return std::nullopt;
    link.resize(std::size_t(n));
    path = link.front() == '/' ? link : parentOf(path) + "/" + link;
  }
  errno = ELOOP;
  return std::nullopt;
}

bool isReplacementName(std::string_view name) {
  constexpr std::string_view prefix = ReplacementPrefix;
  return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

// Creates the temporary file in dir and locks it; -1 with errno set on failure.
int createTemporary(const std::string& dir, std::string& name) {
  for (;;) {
    name = dir + "/" + ReplacementPrefix + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    if (holdFile(fd, true)) return fd;
    ::close(fd);
  }
}

// What the new file takes over from the one it replaces: permissions, owner and group.
void takeOverAttributes(int fd, const struct stat* old) {
  if (old == nullptr) {
    // The usual permissions of a new file, not mkstemp's private 0600.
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
  const std::optional<std::string> followed = followLinks(target);
  if (!followed) return FileResult::failed(FileStep::FollowLink, target, errno);
  const std::string& file = *followed;

  struct stat old {};
  const bool exists = ::lstat(file.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return FileResult::failed(FileStep::Open, file, errno);
  if (exists) {
    if (!S_ISREG(old.st_mode)) return FileResult::refused(file, FileRefusal::NotRegularFile);
    if (old.st_nlink > 1) return FileResult::refused(file, FileRefusal::SeveralNames);
    // The system's own answer whether this user may write the file; nothing is changed.
    const int check = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (check < 0) return FileResult::failed(FileStep::Open, file, errno);
    ::close(check);
  }

  const std::string dir = parentOf(file);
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
  if (result.ok && ::rename(temporary.c_str(), file.c_str()) != 0)
    result = FileResult::failed(FileStep::Rename, file, errno);
  if (!result.ok) ::unlink(temporary.c_str());
  // Closed after the rename: the lock tells a cleaner that the file is still in use.
  ::close(fd);
  if (result.ok) {
    // Makes the new name last; the file itself is already in place.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
  }
  return result;
}

}  // namespace marivel
