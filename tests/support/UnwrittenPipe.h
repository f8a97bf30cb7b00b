// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace marivel::testing {

// A named pipe that nobody writes, for a reader that must refuse it at once. A reader that
// waits on it all the same (in open(), or in read() once opened) is let go after a few
// seconds by a writer that opens the pipe and closes it again: the reader gets an empty
// file, the test fails on readerWaited() and does not hang.
class UnwrittenPipe {
 public:
  explicit UnwrittenPipe(std::string path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0644) == 0;
    watcher_ = std::thread([this] { watch(); });
  }
  ~UnwrittenPipe() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_all();
    watcher_.join();
    ::unlink(path_.c_str());
  }
  UnwrittenPipe(const UnwrittenPipe&) = delete;
  UnwrittenPipe& operator=(const UnwrittenPipe&) = delete;

  const std::string& path() const { return path_; }
  bool made() const { return made_; }
  // True once a reader had to be let go: it waited on the pipe.
  bool readerWaited() const { return readerWaited_; }
  // True while a named pipe still stands at the path (nobody wrote a file over it).
  bool stillThere() const {
    struct stat info {};
    return ::lstat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A reader that refuses the pipe has let it go long before.
    if (woken_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) return;
    while (!woken_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) {
      // Succeeds only while a reader has the pipe open or waits to.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        readerWaited_ = true;
        ::close(fd);
      }
    }
  }

  std::string path_;
  bool made_ = false;
  std::atomic<bool> readerWaited_{false};
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread watcher_;
};

}  // namespace marivel::testing
