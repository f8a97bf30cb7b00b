// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// How fast marivel-batch starts and runs: the program as a process, start-up in-process,
// a short recipe, and the PNG of the overview.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "batch/BatchSession.h"
#include "batch/PngWriter.h"

// Times the batch program from outside, as a spawned process, and from inside, through its
// session, script and PNG calls. The benchmarks that start a session, script or process call
// programDir() before their timed loop, because it sets MARIVEL_PROGRAM_DIR for this process and,
// through environ, for its children. In-process output goes to a stream that discards it, so no
// terminal or file adds to the timings.
extern char** environ;

namespace {

// The program directory of every benchmark: the scratch file goes there.
const std::string& programDir() {
  static const std::string dir = [] {
    // mkdtemp fills in the Xs in place, so the pattern must be a writable string. If it fails,
    // /tmp/ is used; both results end in a slash.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "marivel-bench-XXXXXX").string();
    const std::string made = ::mkdtemp(pattern.data()) != nullptr ? pattern + "/" : "/tmp/";
    ::setenv("MARIVEL_PROGRAM_DIR", made.c_str(), 1);
    return made;
  }();
  return dir;
}

class NullBuffer : public std::streambuf {
 protected:
  // Any result but EOF means success, so returning the character drops it and keeps the stream
  // good.
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The whole program: exec, start-up, an empty script from /dev/null, exit.
void BM_ProgramRunsAnEmptyScript(benchmark::State& state) {
  programDir();
  char program[] = MARIVEL_BATCH_PROGRAM;
  char script[] = "/dev/null";
  char* argv[] = {program, script, nullptr};
  // Only standard output is redirected; the child's error messages still reach the terminal.
  posix_spawn_file_actions_t quiet;
  ::posix_spawn_file_actions_init(&quiet);
  ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (::posix_spawn(&pid, program, &quiet, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start marivel-batch");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WEXITSTATUS is meaningful only after a normal exit, so a child killed by a signal is caught
    // by the first test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("marivel-batch failed");
      break;
    }
  }
  ::posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_ProgramRunsAnEmptyScript)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
  programDir();
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    // Built and destroyed inside the loop, so the session's destructor is timed as well.
    marivel::batch::BatchSession session({}, out);
    session.start();
    benchmark::DoNotOptimize(session.form().document().current().sampleCount());
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

void BM_LengthRecipe(benchmark::State& state) {
  programDir();
  const std::string recipe =
      "scroll SBlong 25\nclick Button9\nclick Button7\nprint Label9\nprint state\n";
  NullBuffer sink;
  std::ostream out(&sink), err(&sink);
  for (auto _ : state) {
    std::istringstream script(recipe);
    if (marivel::batch::runScript(script, {}, out, err) != 0) {
      state.SkipWithError("the recipe failed");
      return;
    }
  }
}
BENCHMARK(BM_LengthRecipe)->Unit(benchmark::kMicrosecond);

void BM_OverviewPng(benchmark::State& state) {
  marivel::RgbImage picture(417, 105);
  for (int y = 0; y < 105; ++y) {
    for (int x = 0; x < 417; ++x) picture.setPixel(x, y, marivel::rgb(x, y, x ^ y));
  }
  for (auto _ : state) benchmark::DoNotOptimize(marivel::batch::encodePng(picture));
  // Counts the raw pixels, 417 * 105 * 3 = 131355 bytes per iteration, not the size of the PNG.
  state.SetBytesProcessed(state.iterations() * 417 * 105 * 3);
}
BENCHMARK(BM_OverviewPng)->Unit(benchmark::kMicrosecond);

}  // namespace
