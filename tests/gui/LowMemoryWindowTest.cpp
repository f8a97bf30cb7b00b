// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The real window in a child process whose address space is limited, as `ulimit -v` does.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "gui/MainWindow.h"
#include "gui/WindowFixture.h"
#include "support/TempDir.h"
#include "text/UiText.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// While set, every allocation that the program's own code asks for fails (Qt's, in its
// libraries, do not): memory that runs out in the middle of the logic, wherever it is.
std::atomic<bool> ownAllocationsFail{false};

}  // namespace
}  // namespace marivel::testing

// The program's own code lies in this executable, between these two symbols of the linker.
extern "C" const char __executable_start;
extern "C" const char etext;

void* operator new(std::size_t size) {
  const auto* caller = static_cast<const char*>(__builtin_return_address(0));
  if (marivel::testing::ownAllocationsFail.load(std::memory_order_relaxed) &&
      caller >= &__executable_start && caller < &etext)
    throw std::bad_alloc();
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace marivel::testing {
namespace {

// The address space the process holds now, in bytes.
rlim_t addressSpace() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmSize:") {
      rlim_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  return 0;
}

void limitAddressSpace(rlim_t bytes) {
  const rlimit limit{bytes, RLIM_INFINITY};
  ::setrlimit(RLIMIT_AS, &limit);
}

// Answers each message box at once as the user would, and counts them: the notice that undo
// steps were dropped, the one the window shows when an action ran out of memory, others.
class BoxAnswers {
 public:
  BoxAnswers() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      if (box->objectName() == QLatin1String("LowMemoryBox"))
        ++actionEnded;
      else if (box->text() == droppedNotice_)
        ++stepsDropped;
      else
        ++others;
      box->done(0);
    });
    timer_.start(5);
  }

  int stepsDropped = 0;
  int actionEnded = 0;
  int others = 0;

 private:
  const QString droppedNotice_ = QString::fromStdString(
      uiString("メモリが足りないため、古い「元に戻す」の手順を捨てて場所を空けました。"));
  QTimer timer_;
};

const WaveFormat TenSecondFormat{1, 1, 44100, 88200, 2, 16, 0};
// Room for the stack of a thread Qt draws with and a little drawing, not for a sound: with
// none at all, Qt 6.4's drawing waits for ever for a thread it could not make.
constexpr rlim_t AlmostNoRoom = rlim_t(2) << 20;
constexpr std::int32_t TenSeconds = 441000;

// The steps of the child, each adding what went wrong to wrong.
class LowMemoryRun {
 public:
  explicit LowMemoryRun(const std::string& sound) : window_({sound}) {
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_)) wrong += "no window; ";
    click("H2");
  }

  void click(const char* name) {
    static_cast<QAbstractButton*>(window_.control(name))->click();
    QTest::qWait(10);
  }

  // With no room at all, the first box of the run (whose window is still to be made) says
  // that PLAY is refused: the reserve makes the room.
  void playWithNoRoom() {
    limitAddressSpace(addressSpace());
    click("Button3");
    if (boxes_.others != 1) wrong += "the refused PLAY was not said; ";
    boxes_.others = 0;
  }

  void applyAgainAndAgain() {
    constexpr int applies = 40;
    limitAddressSpace(addressSpace() + (rlim_t(32) << 20));
    for (int i = 0; i < applies; ++i) click("Button5");
    const PreviewCycle& preview = window_.form().preview();
    if (preview.stepsDroppedForMemory() == 0 || preview.history().undoSteps() >= applies)
      wrong += "no undo step was dropped; ";
    if (!preview.history().canUndo()) wrong += "the last Apply has no undo step; ";
    if (boxes_.stepsDropped != 1) wrong += std::to_string(boxes_.stepsDropped) + " notices; ";
    if (boxes_.others != 0) wrong += std::to_string(boxes_.others) + " Applies refused; ";
  }

  // With almost nothing to spare, Apply, Test and PLAY are refused; then memory that runs out
  // in the logic itself (the refusal's own text cannot be made) ends the action, which the
  // window's own box says.
  void runOutEverywhere() {
    limitAddressSpace(addressSpace() + AlmostNoRoom);
    for (int i = 0; i < 3; ++i)
      for (const char* button : {"Button5", "Button4", "Button3"}) click(button);
    ownAllocationsFail = true;
    click("Button3");
    ownAllocationsFail = false;
    if (boxes_.actionEnded != 1) wrong += "the window did not say that the action ended; ";
  }

  void checkTheDocumentIsKept() {
    const PreviewCycle& preview = window_.form().preview();
    const SoundSlot& current = preview.current();
    if (current.sampleCount() != TenSeconds || !current.hasBytes() ||
        current.bytes()->size() != std::size_t(TenSeconds) * 2 ||
        !(current.format() == TenSecondFormat))
      wrong += "the document's sound is not kept; ";
    if (preview.document().saved()) wrong += "the document counts as saved; ";
    std::fprintf(stderr, "%s%llu undo steps dropped, %zu kept, %d boxes after running out\n",
                 wrong.c_str(), static_cast<unsigned long long>(preview.stepsDroppedForMemory()),
                 preview.history().undoSteps(), boxes_.others + boxes_.actionEnded);
  }

  std::string wrong;

 private:
  MainWindow window_;
  BoxAnswers boxes_;
};

// Runs in the child on a 10-second 16-bit sound: PLAY with no room at all; the volume edit
// applied again and again with room for the window's spare and some fifteen sounds; Apply,
// Test and PLAY with no room left; PLAY when the logic's own allocations fail. Ends the
// process: 0 when the window went on with the document kept, else 1 with what went wrong on
// stderr.
[[noreturn]] void applyUntilMemoryRunsShort() {
  TempDir dir;
  ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1);
  const std::string path = dir.file("ten.wav");
  std::vector<std::uint8_t> samples(std::size_t(TenSeconds) * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::uint8_t(i * 7);
  if (!writeWaveFile(path, TenSecondFormat, samples.data(), std::uint32_t(samples.size())).ok)
    endWindowChild(1);
  LowMemoryRun run(path);
  run.playWithNoRoom();
  run.applyAgainAndAgain();
  run.runOutEverywhere();
  run.checkTheDocumentIsKept();
  // The process ends here: its folder goes first.
  std::error_code ignored;
  std::filesystem::remove_all(dir.dir(), ignored);
  endWindowChild(run.wrong.empty() ? 0 : 1);
}

// When memory runs short, Applies drop the oldest undo steps to make room, say so once, and
// the window survives even when nothing is left to drop.
TEST(LowMemoryWindowTest, AppliesShortOfMemoryDropUndoStepsAndTheWindowGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(applyUntilMemoryRunsShort(), ::testing::ExitedWithCode(0), "undo steps dropped");
}

}  // namespace
}  // namespace marivel::testing
