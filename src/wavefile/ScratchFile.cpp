// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/ScratchFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "wavefile/ByteSink.h"
#include "wavefile/HeldFiles.h"
#include "wavefile/WaveWriter.h"

namespace marivel {

namespace {

// Claims one sound file in the program directory and rewrites it for each sound. The constructor
// has abandoned files removed, then take() tries the shared name and after it one with the process
// id. The lock goes with the open descriptor, so fd_ stays open between writes; while it is -1,
// the next write tries again.
constexpr char SharedName[] = "tmp.wav";

// "tmp-<digits>.wav": the scratch file of a program that found tmp.wav held.
bool isOwnScratchName(std::string_view name) {
  constexpr std::string_view prefix = "tmp-", suffix = ".wav";
  // At least one character must stand between prefix and suffix: tmp-.wav has 8 characters and
  // fails, tmp-7.wav has 9 and goes on to the digit test.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  for (char c : name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

ScratchFile::ScratchFile(std::string programDir)
    : programDir_(std::move(programDir)), path_(programDir_ + SharedName) {
  removeAbandonedFiles(programDir_, isOwnScratchName);
  take();
}

ScratchFile::~ScratchFile() {
  if (fd_ < 0) return;
  // Unlinked while the lock is still held; after the close another program could take the file and
  // then lose its name.
  if (removeAtEnd_) ::unlink(path_.c_str());
  ::close(fd_);
}

void ScratchFile::take() {
  if (takeName(SharedName, false)) return;
  if (takeName("tmp-" + std::to_string(::getpid()) + ".wav", true)) {
    removeAtEnd_ = true;
    return;
  }
  takeError_ = errno;
}

bool ScratchFile::takeName(const std::string& name, bool mustBeNew) {
  const std::string path = programDir_ + name;
  // No O_TRUNC here: until the lock is ours, the file may hold the sound of another running
  // program.
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (mustBeNew ? O_EXCL : 0);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return false;
  struct stat info {};
  // Never a file someone else could read or change, nor one another program holds.
  int error = 0;
  // errno is cleared before holdFile, so a failure that sets none is reported as EBUSY.
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    error = EPERM;
  else if (errno = 0; !holdFile(fd, false))
    error = errno == 0 || errno == EWOULDBLOCK ? EBUSY : errno;
  if (error != 0) {
    ::close(fd);
    // Set after close, which may change errno; take() keeps this value.
    errno = error;
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

FileResult ScratchFile::write(const WaveFormat& format, const std::uint8_t* bytes,
                              std::uint32_t byteCount) {
  if (fd_ < 0) take();
  if (fd_ < 0) return FileResult::failed(FileStep::Create, path_, takeError_);
  // Truncating does not move the file offset: without the seek, a second write would leave a gap
  // of zeros before its header.
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
    return FileResult::failed(FileStep::Write, path_, errno);
  FileDescriptorSink sink(fd_);
  if (!writeWave(sink, format, bytes, byteCount))
    return FileResult::failed(FileStep::Write, path_, sink.error());
  return {};
}

}  // namespace marivel
