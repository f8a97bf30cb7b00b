// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace marivel::testing {

// The marivel-batch program run as a separate process, as a user runs it: a script file,
// its own program directory, optionally under resource limits or with an output pipe that
// nobody reads (a reader that has already gone).
class BatchProcess {
 public:
  struct Options {
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE
    std::optional<rlim_t> memoryLimit;    // RLIMIT_AS
    bool readerGone = false;
    std::vector<std::string> arguments;
  };

  BatchProcess(const std::string& programDir, const std::string& script, Options options) {
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    if (options.readerGone) {
      ::close(out[0]);
      out[0] = -1;
    }
    std::vector<std::string> words = {MARIVEL_BATCH_PROGRAM, script};
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::setenv("MARIVEL_PROGRAM_DIR", programDir.c_str(), 1);
      limit(RLIMIT_FSIZE, options.fileSizeLimit);
      limit(RLIMIT_AS, options.memoryLimit);
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  BatchProcess(const BatchProcess&) = delete;
  BatchProcess& operator=(const BatchProcess&) = delete;

  struct Finished {
    int exitStatus = -1;  // -1 when it did not exit by itself
    int signal = 0;       // the signal that ended it
    std::string out, err;
  };

  // Reads everything the program writes and waits for its end.
  Finished wait() {
    Finished finished;
    finished.out = drain(out_);
    finished.err = drain(err_);
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
      if (WIFEXITED(status)) finished.exitStatus = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) finished.signal = WTERMSIG(status);
    }
    pid_ = -1;
    return finished;
  }

  ~BatchProcess() {
    if (pid_ > 0) wait();
  }

 private:
  static void limit(int resource, std::optional<rlim_t> value) {
    if (!value) return;
    rlimit lowered{*value, *value};
    ::setrlimit(resource, &lowered);
  }

  static std::string drain(int& fd) {
    std::string text;
    if (fd < 0) return text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, std::size_t(n));
    ::close(fd);
    fd = -1;
    return text;
  }

  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
};

}  // namespace marivel::testing
