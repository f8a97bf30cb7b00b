// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchSession.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

// Scripts run in-process: the fixture and its helpers.
namespace marivel::batch {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::readFile;
using ::testing::StartsWith;
using testing::writeFile;

// Runs a batch script through runScript inside the test process and keeps the exit status, the
// error text and the output, both whole and split into lines. The fixture sets the program
// directory before the test body starts, and run() expands {dir} to it, so files left by one run
// are there for the next in the same test. lineWith and linesWith then pick output lines by part
// of their text.
struct Output {
  int status = 0;
  std::vector<std::string> lines;
  std::string err;
  std::string all;
};

// Each test has its own program directory, so the scratch file is its own.
class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1); }

  // Replaces {dir} by the program directory.
  std::string inDir(std::string text) const {
    // The search restarts from the front each time, so the loop ends only if the directory's own
    // path does not contain {dir}.
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
      text.replace(at, 5, dir.dir());
    }
    return text;
  }

  // Only the script is expanded; arguments go in as they stand, so callers build them with
  // dir.file().
  Output run(const std::string& script, std::vector<std::string> arguments = {}) const {
    std::istringstream in(inDir(script));
    std::ostringstream out, err;
    Output result;
    result.status = runScript(in, std::move(arguments), out, err);
    result.all = out.str();
    result.err = err.str();
    std::istringstream lines(result.all);
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    return result;
  }

  // The first match, or an empty string, on which a HasSubstr check fails cleanly.
  static std::string lineWith(const Output& output, const std::string& part) {
    for (const std::string& line : output.lines) {
      if (line.find(part) != std::string::npos) return line;
    }
    return {};
  }
  static std::vector<std::string> linesWith(const Output& output, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : output.lines) {
      if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  testing::TempDir dir;
};

// One byte per sample, so the count is also the byte length encodeWave takes.
inline std::vector<std::uint8_t> newSoundFile(std::uint32_t samples) {
  const std::vector<std::uint8_t> silence(samples, 128);
  return encodeWave(NewSoundFormat, silence.data(), samples);
}

// A script as one line in test names.
inline std::string oneLine(std::string script) {
  std::replace(script.begin(), script.end(), '\n', ';');
  return script;
}

}  // namespace marivel::batch
