// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "curve/CurveFile.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace marivel {

namespace {

// Writes a curve as text and reads it back. When reading, wordsOf strips comments and line
// structure but keeps each word's line number, and readCurveFile checks header, count and values
// in that order, stopping at the first error. loadCurveFile puts a size limit and the file's own
// failures in front of that.
constexpr std::string_view Header = "marivel-curve 1";

// A view into the text being read, so it must not outlive that text.
struct Word {
  std::string_view text;
  int line;
};

// The words of the lines that are neither empty nor comments, each with its line number;
// the first such line whole, as the header.
std::vector<Word> wordsOf(std::string_view text, std::optional<Word>& header) {
  std::vector<Word> words;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    // Only a '#' that starts a line makes a comment; after a value it is an ordinary word and
    // fails the read.
    if (first == std::string_view::npos || line[first] == '#') continue;
    if (!header) {
      header = Word{line.substr(first, line.find_last_not_of(" \t") - first + 1), number};
      continue;
    }
    for (std::size_t at = first; at < line.size();) {
      const std::size_t stop = std::min(line.find_first_of(" \t", at), line.size());
      words.push_back({line.substr(at, stop - at), number});
      at = line.find_first_not_of(" \t", stop);
      if (at == std::string_view::npos) break;
    }
  }
  return words;
}

std::optional<int> wholeNumber(std::string_view word, int low, int high) {
  int value = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up, so 12x is refused, as are +5 and 1.5.
  if (word.empty() || error != std::errc() || stop != word.data() + word.size()) return {};
  if (value < low || value > high) return {};
  return value;
}

}  // namespace

std::string curveFileText(const EditCurve& curve) {
  std::string text = std::string(Header) + "\npoints " + std::to_string(curve.PointCount) + "\n";
  for (int i = 0; i < curve.PointCount; ++i) {
    text += std::to_string(curve.Points[i]);
    // Ten points break after the eighth and the tenth; with exactly eight both conditions meet in
    // one line break.
    text += (i % 8 == 7 || i + 1 == curve.PointCount) ? '\n' : ' ';
  }
  return text;
}

CurveFileRead readCurveFile(std::string_view text) {
  CurveFileRead read;
  std::optional<Word> header;
  const std::vector<Word> words = wordsOf(text, header);
  const auto fail = [&read](CurveFileError error, int line) {
    read.error = error;
    read.line = line;
    return read;
  };
  if (!header || header->text != Header) return fail(CurveFileError::NotCurveFile, 1);
  // The count must stand on the same line as "points", though values may follow it there. Its
  // range is checked here, before it is narrowed to a byte.
  const std::optional<int> count =
      words.size() >= 2 && words[0].text == "points" && words[1].line == words[0].line
          ? wholeNumber(words[1].text, MinPointCount, MaxPointCount)
          : std::nullopt;
  if (!count) return fail(CurveFileError::BadPointCount, words.empty() ? 0 : words[0].line);
  read.curve.Points.fill(50);
  read.curve.PointCount = std::uint8_t(*count);
  // Cannot wrap below zero: a count was found, so there are at least two words.
  const std::size_t values = words.size() - 2;
  // Runs to the smaller of the two numbers, so a bad value among the expected ones is reported
  // ahead of a wrong count.
  for (std::size_t i = 0; i < std::min<std::size_t>(values, std::size_t(*count)); ++i) {
    const Word& word = words[i + 2];
    const std::optional<int> value = wholeNumber(word.text, 0, MaxPointValue);
    if (!value) return fail(CurveFileError::BadValue, word.line);
    read.curve.Points[i] = std::uint8_t(*value);
  }
  if (values != std::size_t(*count)) {
    // Names the line of the first surplus word: with "points 4" and five values that is words[6].
    // Missing values show only at the end, hence 0.
    return fail(CurveFileError::WrongValueCount,
                values > std::size_t(*count) ? words[std::size_t(*count) + 2].line : 0);
  }
  return read;
}

CurveFileRead loadCurveFile(const std::string& path) {
  const FileBytes file = readWholeFile(path, MaxCurveFileBytes);
  if (file.failure.refusal == ReadRefusal::TooLarge) return {CurveFileError::TooLarge, {}, 0, {}};
  if (file.failure.failed()) return {CurveFileError::CannotOpen, {}, 0, file.failure};
  return readCurveFile(file.bytes);
}

}  // namespace marivel
