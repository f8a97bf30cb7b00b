// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The marivel-batch program as a user runs it: a script from a file or standard input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/CommaLocale.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the built marivel-batch program through a shell and checks what a user would see: exit
// status, standard output and standard error. A test puts its scripts and sounds into the
// fixture's temporary directory, and runProgram starts the program there and gives status and
// output as a Ran. Standard error goes to a file that the next run overwrites, so err() has to be
// read before the program is run again. The last test goes round runProgram: it drives a whole
// shell loop and judges it by the files it leaves.
struct Ran {
  // No program can exit with -1, so this value, kept when popen fails, matches none of the
  // expected statuses.
  int status = -1;
  std::string out;
};

class BatchProgram : public ::testing::Test {
 protected:
  // Runs the program through the shell with its own program directory; stderr goes to a
  // file of that directory.
  Ran runProgram(const std::string& arguments, const std::string& environment = "") const {
    // The arguments go in unquoted, so a caller can pass several words, quotes of its own and a
    // redirection such as < 'script.txt'. The environment comes first because the shell takes
    // NAME=value words as variables of the program only when they stand before its name. The
    // single quotes hold paths with blanks together.
    const std::string command = environment + " MARIVEL_PROGRAM_DIR='" + dir.dir() +
                                "' '" MARIVEL_BATCH_PROGRAM "' " + arguments + " 2>'" +
                                dir.file("err.txt") + "'";
    Ran ran;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return ran;
    char buffer[4096];
    // Read until fread gives 0 before closing: a program that writes more than the pipe holds
    // waits for a reader. Appending by count also keeps any NUL bytes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      ran.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code has to be taken out with the
    // macros; an end without a normal exit counts as -1.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
  }

  std::string err() const {
    const std::vector<std::uint8_t> bytes = readFile(dir.file("err.txt"));
    return {bytes.begin(), bytes.end()};
  }

  void writeText(const std::string& name, const std::string& text) const {
    writeFile(dir.file(name), {text.begin(), text.end()});
  }

  TempDir dir;
};

TEST_F(BatchProgram, RunsAScriptFileUpToItsError) {
  // SBlong counts tenths of a second, so position 25 makes Label9 read 2.5秒. The unknown verb
  // stands on the third line, and the error counts lines from 1.
  writeText("script.txt", "scroll SBlong 25\nprint Label9\nfrobnicate\nprint Label9\n");
  const Ran ran = runProgram("'" + dir.file("script.txt") + "'");
  EXPECT_EQ(ran.status, 2);
  // One print: the line after the error did not run.
  EXPECT_THAT(
      ran.out,
      EndsWith(
          "{\"event\":\"print\",\"name\":\"Label9\",\"caption\":\"2.5秒\",\"visible\":true}\n"));
  EXPECT_EQ(err(), "marivel-batch: line 3: unknown verb \"frobnicate\"\n");
}

TEST_F(BatchProgram, ReadsStandardInputAndOpensTheFirstArgument) {
  const std::vector<std::uint8_t> silence(2205, 128);
  // 128 is the middle of unsigned 8-bit samples, hence silence. At one byte a sample the 2205
  // bytes are the 2205 samples looked for in the printed state.
  writeFile(dir.file("a.wav"), encodeWave(NewSoundFormat, silence.data(), 2205));
  writeText("script.txt", "print state\nclose\nprint state\n");
  // The - takes the script from standard input, which the shell redirects from script.txt. Of the
  // words after it the first is opened; ignored.wav does not exist, and the empty standard error
  // shows that nobody complains about it.
  const Ran ran =
      runProgram("- '" + dir.file("a.wav") + "' ignored.wav < '" + dir.file("script.txt") + "'");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(err(), "");
  EXPECT_THAT(ran.out, HasSubstr("\"DocumentPath\":\"" + dir.file("a.wav") + "\""));
  EXPECT_THAT(ran.out, HasSubstr("\"samples\":2205,"));
  // The closed event is the last line although the script asks for the state once more: after
  // close the remaining lines print nothing, and the status is still 0.
  EXPECT_THAT(ran.out, EndsWith("{\"event\":\"closed\"}\n"));
}

struct LanguageCase {
  const char* options;
  int status;
  const char* length;  // Label9's caption
  const char* apply;   // Button7's caption and hint, or the error
};

TEST_F(BatchProgram, SpeaksJapaneseUnlessAskedForEnglish) {
  writeText("script.txt", "scroll SBlong 25\nprint Label9\nprint Button7\n");
  const LanguageCase cases[] = {
      {"", 0, "2.5秒", R"("caption":"適用","visible":true,"hint":"この長さに決定")"},
      {"--lang ja", 0, "2.5秒", R"("caption":"適用","visible":true,"hint":"この長さに決定")"},
      {"--lang en", 0, "2.5s", R"("caption":"Apply","visible":true,"hint":"Apply this length")"},
      {"--lang=en", 0, "2.5s", R"("caption":"Apply","visible":true,"hint":"Apply this length")"},
      {"--lang de", 2, "", "marivel-batch: --lang takes ja or en\nusage: marivel-batch "},
      {"--lang", 2, "", "marivel-batch: --lang takes ja or en\nusage: marivel-batch "},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.options);
    // The options go in unquoted so that the shell splits "--lang en" into two words. With a bare
    // --lang the script's path becomes the option's value, which is why that case gives the same
    // error as --lang de.
    const Ran ran = runProgram(std::string(c.options) + " '" + dir.file("script.txt") + "'");
    EXPECT_EQ(ran.status, c.status);
    // A refused language ends the run before any print, so only the error text is compared and the
    // case's length stays empty.
    if (c.status != 0) {
      EXPECT_THAT(err(), StartsWith(c.apply));
      continue;
    }
    EXPECT_THAT(ran.out, HasSubstr(std::string(R"("name":"Label9","caption":")") + c.length));
    EXPECT_THAT(ran.out,
                EndsWith(std::string(R"({"event":"print","name":"Button7",)") + c.apply + "}\n"));
  }
}

TEST_F(BatchProgram, KeepsTheDecimalPointUnderADecimalCommaLocale) {
  // The comma locale may not be installed on the machine; failure() then holds the reason, and the
  // test is skipped with it.
  if (!CommaLocale::failure().empty()) GTEST_SKIP() << CommaLocale::failure();
  writeText("script.txt", "scroll SBlong 25\nclick Button7\nprint Label9\nprint state\n");
  // LC_ALL is set for the started program only and overrides the other locale variables; the test
  // process keeps its own locale.
  const Ran ran =
      runProgram("'" + dir.file("script.txt") + "'", std::string("LC_ALL=") + CommaLocale::name);
  EXPECT_EQ(err(), "");
  EXPECT_THAT(ran.out, HasSubstr(R"("caption":"2.5秒")"));
  // The length is a whole number of samples: 2.5 s at 11025 per second is 27562.5, cut to 27562,
  // and 27562 / 11025 is 2.4999547. A decimal comma here would also break the JSON.
  EXPECT_THAT(ran.out, HasSubstr(R"("duration":2.4999547})"));
}

struct CommandLineCase {
  const char* arguments;
  int status;
  const char* out;  // what standard output starts with
  const char* err;  // what standard error starts with
};

// --help and --version answer on standard output; a command line the program cannot take
// is a usage error (status 2) that says what is wrong and shows the usage, and runs nothing.
TEST_F(BatchProgram, FollowsTheCommandLineConventions) {
  const std::string usage =
      "usage: marivel-batch [--lang ja|en] SCRIPT [ARG ...]\n"
      "       marivel-batch [--lang ja|en] -e ACTION [-e ACTION ...] [ARG ...]\n";
  // The --version that follows an action is answered before that action prints anything: the
  // output has to start with the version.
  const CommandLineCase cases[] = {
      {"--help", 0, "usage: marivel-batch [--lang ja|en] SCRIPT", ""},
      {"--version", 0, "marivel-batch " MARIVEL_VERSION "\n", ""},
      {"-e 'print Label9' --version", 0, "marivel-batch " MARIVEL_VERSION "\n", ""},
      {"", 2, "", "marivel-batch: no script given\n"},
      {"--lang en", 2, "", "marivel-batch: no script given\n"},
      {"--bogus script.txt", 2, "", "marivel-batch: unknown option --bogus\n"},
      {"-x script.txt", 2, "", "marivel-batch: unknown option -x\n"},
      {"-e", 2, "", "marivel-batch: -e takes an action\n"},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Ran ran = runProgram(c.arguments);
    EXPECT_EQ(ran.status, c.status);
    // An empty prefix matches any text, so for usage errors the exact comparison below is what
    // holds standard output to nothing.
    EXPECT_THAT(ran.out, StartsWith(c.out));
    EXPECT_THAT(err(), StartsWith(c.err));
    if (c.status == 2) {
      EXPECT_EQ(ran.out, "");
      EXPECT_THAT(err(), EndsWith(usage));
    }
  }
}

// Actions given with -e are the script, in their order, and every other word is the window's
// command line, options or not; an error names the action by its place.
TEST_F(BatchProgram, RunsActionsGivenOnTheCommandLine) {
  const std::vector<std::uint8_t> silence(2205, 128);
  writeFile(dir.file("-a.wav"), encodeWave(NewSoundFormat, silence.data(), 2205));
  // The scroll has to come before the print for the caption to read 2.5秒, which shows that -e and
  // --action= keep their common order. The --lang after the file has no value, yet status 0 and an
  // empty standard error show that it is not read as the language option there.
  const Ran ran = runProgram("-e 'scroll SBlong 25' --action='print Label9' -e 'print state' '" +
                             dir.file("-a.wav") + "' --lang");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(err(), "");
  EXPECT_THAT(ran.out, HasSubstr(R"("name":"Label9","caption":"2.5秒")"));
  EXPECT_THAT(ran.out, HasSubstr("\"DocumentPath\":\"" + dir.file("-a.wav") + "\""));

  const Ran failed = runProgram("-e 'print Label9' -e frobnicate -e 'print Label9'");
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(err(), "marivel-batch: line 2: unknown verb \"frobnicate\"\n");
}

// The README's one-line loop converts a folder, names with blanks too.
TEST_F(BatchProgram, TheShellLoopConvertsAFolder) {
  const std::filesystem::path folder = dir.file("takes");
  std::filesystem::create_directory(folder);
  const std::pair<const char*, std::size_t> takes[] = {{"one.wav", 4800}, {"take two.wav", 9600}};
  for (const auto& [name, count] : takes) {
    ASSERT_TRUE(
        writeSoundFile((folder / name).string(), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000,
                       frames(count, 2, [](std::size_t f, int) { return sine(440, 48000, f); })));
  }
  const std::string program = MARIVEL_BATCH_PROGRAM;
  // The program's directory goes to the front of PATH so that the loop can call marivel-batch by
  // its bare name, and the cd lets *.wav give names without a folder. In the loop ${f%.*} cuts the
  // extension, so "take two.wav" is exported as "take two.ogg"; the quotes inside the script keep
  // such a name one word.
  const std::string command =
      "cd '" + folder.string() + "' && export MARIVEL_PROGRAM_DIR='" + dir.dir() + "' PATH='" +
      std::filesystem::path(program).parent_path().string() + "':\"$PATH\" && " +
      R"(for f in *.wav; do printf 'import "%s"\nexport "%s" ogg 6\n' "$f" "${f%.*}.ogg" | marivel-batch -; done >/dev/null)";
  // The loop's status is that of its last round; a failure in an earlier one shows when its file
  // is read back below.
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const auto& [name, count] : takes) {
    const std::string ogg = (folder / std::filesystem::path(name).stem()).string() + ".ogg";
    const ReadBack back = readSoundFile(ogg);
    ASSERT_TRUE(back.ok) << ogg;
    EXPECT_EQ(back.info.channels, 1);
    EXPECT_EQ(back.info.samplerate, 44100);
    // The import resamples from 48000 to 44100 per second, so 4800 frames become 4410 and 9600
    // become 8820. The multiplication has to come first: 44100 / 48000 alone is 0 in whole
    // numbers.
    EXPECT_EQ(back.samples.size(), count * 44100 / 48000) << ogg;
  }
}

}  // namespace
}  // namespace marivel::testing
