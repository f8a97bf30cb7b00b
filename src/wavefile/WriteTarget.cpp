// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/WriteTarget.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <string_view>

namespace marivel {

bool othersMayWriteIn(const struct stat& dir) {
  return (dir.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (dir.st_uid != ::geteuid() && dir.st_uid != 0);
}

bool othersMayReplaceFilesIn(const struct stat& dir) {
  const bool guarded =
      (dir.st_mode & S_ISVTX) != 0 && (dir.st_uid == ::geteuid() || dir.st_uid == 0);
  return othersMayWriteIn(dir) && !guarded;
}

bool mayFollowLink(const struct stat& dir, const struct stat& link) {
  return !othersMayWriteIn(dir) || link.st_uid == ::geteuid() || link.st_uid == 0;
}

namespace {

constexpr int MaxLinks = 40;  // as the system's own limit (ELOOP)

// Puts the names of path between its separators before parts, without "." (which changes
// nothing).
void prependParts(std::deque<std::string>& parts, std::string_view path) {
  std::deque<std::string> mine;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (!part.empty() && part != ".") mine.emplace_back(part);
    start = end + 1;
  }
  parts.insert(parts.begin(), mine.begin(), mine.end());
}

// The path of parts below dir, for a message.
std::string joined(const std::string& dir, const std::deque<std::string>& parts) {
  std::string path = dir;
  for (const std::string& part : parts) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
  }
  return std::filesystem::path(path).lexically_normal().string();
}

// The text of the link that fd (opened with O_PATH | O_NOFOLLOW) is; none with errno set.
bool readLink(int fd, const struct stat& link, std::string& text) {
  text.assign(link.st_size > 0 ? std::size_t(link.st_size) + 1 : PATH_MAX, '\0');
  const ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
  if (n < 0) return false;
  if (std::size_t(n) >= text.size()) {
    errno = ENAMETOOLONG;
    return false;
  }
  text.resize(std::size_t(n));
  return true;
}

// Puts the names of the link that fd is (opened with O_PATH | O_NOFOLLOW) in dirFd before
// the names still to walk, "/" first for an absolute link. A link the rule does not allow is
// refused, named as link.
FileResult follow(int dirFd, int fd, const struct stat& info, const std::string& link,
                  std::deque<std::string>& parts) {
  struct stat dir {};
  if (::fstat(dirFd, &dir) != 0) return FileResult::failed(FileStep::FollowLink, link, errno);
  if (!mayFollowLink(dir, info))
    return {false, FileStep::FollowLink, link, 0, FileRefusal::ForeignLink};
  std::string text;
  if (!readLink(fd, info, text)) return FileResult::failed(FileStep::FollowLink, link, errno);
  if (text.empty()) return FileResult::failed(FileStep::FollowLink, link, ENOENT);
  prependParts(parts, text);
  if (text.front() == '/') parts.emplace_front("/");
  return {};
}

}  // namespace

WriteTarget::WriteTarget(const std::string& path) : path_(path) { result_ = walk(path); }

WriteTarget::~WriteTarget() {
  if (dir_ >= 0) ::close(dir_);
}

// Each name is opened below the directory before it without following a link, so that a
// link is checked and read as the one object it is at that moment.
FileResult WriteTarget::walk(const std::string& path) {
  std::deque<std::string> parts;
  prependParts(parts, path);
  if (parts.empty() || path.back() == '/')
    return FileResult::failed(FileStep::Create, path, path.empty() ? ENOENT : EISDIR);
  std::string where = path.front() == '/' ? "/" : "";  // the directory dir_ is ("" for ".")
  dir_ = ::open(where.empty() ? "." : "/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  int links = 0;
  while (dir_ >= 0) {
    std::string part = std::move(parts.front());
    parts.pop_front();
    const int fd = ::openat(dir_, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    const int error = fd < 0 || ::fstat(fd, &info) != 0 ? errno : 0;
    if (error == 0 && S_ISLNK(info.st_mode)) {
      const std::string link = joined(where, {part});
      const FileResult followed = follow(dir_, fd, info, link, parts);
      ::close(fd);
      if (!followed.ok) return followed;
      if (++links > MaxLinks) return FileResult::failed(FileStep::FollowLink, link, ELOOP);
      if (parts.front() == "/") {
        parts.pop_front();
        ::close(dir_);
        dir_ = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        where.assign(1, '/');  // not = "/", which GCC 12 warns of wrongly (-Wrestrict)
      }
      if (parts.empty()) return FileResult::failed(FileStep::Create, link, EISDIR);
      continue;
    }
    if (error == 0 && !parts.empty() && S_ISDIR(info.st_mode)) {
      ::close(dir_);
      dir_ = fd;
      where = joined(where, {part});
      continue;
    }
    if (fd >= 0) ::close(fd);
    if (parts.empty() && (error == 0 || error == ENOENT)) {
      name_ = std::move(part);  // an existing file or one still to be made
      if (links > 0) path_ = joined(where, {name_});
      return {};
    }
    parts.push_front(std::move(part));
    const std::string rest = links > 0 ? joined(where, parts) : path;
    return FileResult::failed(FileStep::Create, rest, error != 0 ? error : ENOTDIR);
  }
  return FileResult::failed(FileStep::Create, path, errno);
}

}  // namespace marivel
