// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "curve/CurveFile.h"
#include "support/TempDir.h"
#include "support/UnwrittenPipe.h"

namespace marivel {
namespace {

// Checks the text format of curves in both directions and the loading of curve files from disk.
// curveFileText turns a curve into text, and readCurveFile turns text into a CurveFileRead that
// carries the curve, an error and the line it was found in. loadCurveFile does the same for a path
// and adds the reason why a file could not be opened. The bad texts are a table of cases, each
// with its expected error and line.
TEST(CurveFile, WritesTheDocumentedText) {
  EditCurve curve;
  curve.PointCount = 10;
  // The values are 0, 11 and so on to 99. The writer puts eight on a line, so ten points also show
  // the shorter last line.
  for (int i = 0; i < 10; ++i) curve.Points[i] = std::uint8_t(i * 11);
  EXPECT_EQ(curveFileText(curve), "marivel-curve 1\npoints 10\n0 11 22 33 44 55 66 77\n88 99\n");
}

TEST(CurveFile, ReadsBackWhatItWritesAtEveryPointCount) {
  for (int count = MinPointCount; count <= MaxPointCount; ++count) {
    EditCurve curve;
    curve.PointCount = std::uint8_t(count);
    // As 37 and 100 have no common factor, no value repeats within 100 points, and a point read
    // into the wrong place shows. Adding count gives each curve a different start.
    for (int i = 0; i < count; ++i) curve.Points[i] = std::uint8_t((i * 37 + count) % 100);
    const CurveFileRead read = readCurveFile(curveFileText(curve));
    ASSERT_EQ(read.error, CurveFileError::None) << count;
    ASSERT_EQ(read.curve.PointCount, count);
    for (int i = 0; i < count; ++i) ASSERT_EQ(read.curve.Points[i], curve.Points[i]) << i;
    EXPECT_EQ(read.curve.Points[count], 50) << "past the count: the centre";
  }
}

TEST(CurveFile, TakesCommentsBlankLinesCarriageReturnsAndValuesOverAnyLines) {
  const CurveFileRead read = readCurveFile(
      "# my kick\r\n\r\nmarivel-curve 1\r\npoints 3\r\n  # loud\r\n99\t0\r\n\r\n 7\r\n");
  ASSERT_EQ(read.error, CurveFileError::None);
  EXPECT_EQ(read.curve.PointCount, 3);
  EXPECT_EQ(read.curve.Points[0], 99);
  EXPECT_EQ(read.curve.Points[1], 0);
  EXPECT_EQ(read.curve.Points[2], 7);
}

struct BadFileCase {
  const char* text;
  CurveFileError error;
  int line;
  // GoogleTest finds this by argument-dependent lookup and prints the text of a failing case
  // instead of the bytes of the struct.
  friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.text; }
};

class BadCurveFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadCurveFileTest, SaysWhatIsWrongAndWhere) {
  const CurveFileRead read = readCurveFile(GetParam().text);
  EXPECT_EQ(read.error, GetParam().error);
  EXPECT_EQ(read.line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadCurveFileTest,
    ::testing::Values(
        BadFileCase{"", CurveFileError::NotCurveFile, 1},
        BadFileCase{"RIFF$...WAVEfmt ", CurveFileError::NotCurveFile, 1},
        BadFileCase{"marivel-curve 2\npoints 2\n1 2\n", CurveFileError::NotCurveFile, 1},
        BadFileCase{"points 2\n1 2\n", CurveFileError::NotCurveFile, 1},
        BadFileCase{"marivel-curve 1\n", CurveFileError::BadPointCount, 0},
        BadFileCase{"marivel-curve 1\npoints 1\n5\n", CurveFileError::BadPointCount, 2},
        BadFileCase{"marivel-curve 1\npoints 256\n", CurveFileError::BadPointCount, 2},
        BadFileCase{"marivel-curve 1\npoints two\n1 2\n", CurveFileError::BadPointCount, 2},
        BadFileCase{"marivel-curve 1\npoints\n2\n1 2\n", CurveFileError::BadPointCount, 2},
        BadFileCase{"marivel-curve 1\n1 2\n", CurveFileError::BadPointCount, 2},
        BadFileCase{"marivel-curve 1\npoints 3\n1 100 2\n", CurveFileError::BadValue, 3},
        BadFileCase{"marivel-curve 1\npoints 3\n1 2\n-1\n", CurveFileError::BadValue, 4},
        BadFileCase{"marivel-curve 1\npoints 2\n1 2.5\n", CurveFileError::BadValue, 3},
        BadFileCase{"marivel-curve 1\npoints 3\n1 2\n", CurveFileError::WrongValueCount, 0},
        BadFileCase{"marivel-curve 1\npoints 2\n1 2\n\n3\n", CurveFileError::WrongValueCount, 5}));

// A file that cannot be read comes back as the curve file's own failure, with the system's
// error or the refusal as data; one too large is refused unread.
TEST(CurveFile, LoadingSaysWhatFailedAsData) {
  testing::TempDir dir;
  const std::string good = dir.file("good.mvcurve"), big = dir.file("big.mvcurve");
  const std::string text = "marivel-curve 1\npoints 2\n7 8\n";
  testing::writeFile(good, {text.begin(), text.end()});
  // One byte over the limit is the smallest size that has to be refused.
  testing::writeFile(big, std::vector<std::uint8_t>(MaxCurveFileBytes + 1, '#'));
  std::filesystem::create_directory(dir.file("folder.mvcurve"));
  const testing::UnwrittenPipe pipe(dir.file("pipe.mvcurve"));
  ASSERT_TRUE(pipe.made());
  // A failure to open carries either the system's error number or a refusal, never both. The path
  // good.mvcurve/x uses a regular file as a folder, which the system answers with ENOTDIR.
  // TooLarge is an error of the curve file itself and leaves the file part empty.
  const struct {
    std::string path;
    CurveFileError error;
    ReadFailure file;
  } cases[] = {
      {good, CurveFileError::None, {}},
      {dir.file("missing.mvcurve"), CurveFileError::CannotOpen, {ENOENT, ReadRefusal::None}},
      {dir.file("good.mvcurve/x"), CurveFileError::CannotOpen, {ENOTDIR, ReadRefusal::None}},
      {dir.file("folder.mvcurve"), CurveFileError::CannotOpen, {0, ReadRefusal::NotRegularFile}},
      {pipe.path(), CurveFileError::CannotOpen, {0, ReadRefusal::NotRegularFile}},
      {big, CurveFileError::TooLarge, {}},
  };
  for (const auto& c : cases) {
    // The checks below are the same for each case, so the path in the trace tells which one
    // failed.
    SCOPED_TRACE(c.path);
    const CurveFileRead read = loadCurveFile(c.path);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.file.errorNumber, c.file.errorNumber);
    EXPECT_EQ(read.file.refusal, c.file.refusal);
    if (c.error == CurveFileError::None) {
      EXPECT_EQ(read.curve.PointCount, 2);
    }
  }
  // Opening a named pipe for reading normally blocks until a writer comes, so the loader has to
  // refuse it without waiting.
  EXPECT_FALSE(pipe.readerWaited());
}

}  // namespace
}  // namespace marivel
