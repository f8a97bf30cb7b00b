// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The verbs that read or write files: dump, import, export and the clipboard's.
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "app/ImportExport.h"
#include "audioio/ExportFormats.h"
#include "batch/BatchSession.h"
#include "batch/PngWriter.h"
#include "batch/ScriptWords.h"
#include "overview/IndexedBitmap.h"
#include "wavefile/FileReplace.h"
#include "wavefile/ReadOnlyFile.h"
#include "wavefile/WaveWriter.h"

namespace marivel::batch {

namespace {

// Replaces path with what write(sink) writes; a failed write leaves the old file whole and
// nothing beside it.
void writeFileReplacing(const std::string& path, const std::function<bool(ByteSink&)>& write) {
  const FileResult written = replaceFile(path, write);
  if (written.ok) return;
  const std::string reason = written.refusal == FileRefusal::None
                                 ? std::strerror(written.errorNumber)
                             : written.refusal == FileRefusal::ForeignLink
                                 ? "another user's link in a folder that other users can write"
                                 : "not a single regular file";
  throw std::runtime_error("cannot write " + written.path + ": " + reason);
}

// The sound as a WAV file, written straight from its bytes.
void writeWaveReplacing(const std::string& path, const SoundSlot& sound) {
  writeFileReplacing(path, [&sound](ByteSink& sink) {
    return writeWave(sink, sound.format(), sound.data(), std::uint32_t(sound.byteCount()));
  });
}

void writePngReplacing(const std::string& path, const RgbImage& picture, const std::string& name) {
  const std::optional<std::vector<std::uint8_t>> png = encodePng(picture);
  if (!png) throw std::runtime_error(name + " holds no picture");
  writeFileReplacing(path, [&png](ByteSink& sink) {
    return png->empty() || sink.write(png->data(), png->size());
  });
}

// The values a script may give option: "16|24" or "0-10" with "|" and "-", "16 or 24" or
// "0 to 10" with " or " and " to ".
std::string valueWords(const ExportOption& option, std::string_view orWord,
                       std::string_view toWord) {
  if (option.choices.empty())
    return std::to_string(option.min) + std::string(toWord) + std::to_string(option.max);
  std::string words;
  for (const ExportValue& choice : option.choices) {
    if (!choice.scriptWord) continue;
    if (!words.empty()) words += orWord;
    words += std::to_string(choice.value);
  }
  return words;
}

// " [16|24 [44100|48000]]": each option may be left out, and with it those after it.
std::string optionWords(std::span<const ExportOption* const> options) {
  if (options.empty()) return {};
  return " [" + valueWords(*options.front(), "|", "-") + optionWords(options.subspan(1)) + "]";
}

bool sameOptions(const ExportFormatEntry& a, const ExportFormatEntry& b) {
  return a.options.data() == b.options.data() && a.options.size() == b.options.size();
}

}  // namespace

std::string_view BatchSession::exportUsage() {
  // The formats that take the same options go together: "ogg|opus|mp3 [0-10]".
  static const std::string usage = [] {
    std::string text = "export PATH";
    for (auto first = ExportFormats.begin(); first != ExportFormats.end();) {
      text += first == ExportFormats.begin() ? " " : " | ";
      text += first->name;
      auto next = first + 1;
      for (; next != ExportFormats.end() && sameOptions(*first, *next); ++next)
        text += "|" + std::string(next->name);
      text += optionWords(first->options);
      first = next;
    }
    return text;
  }();
  return usage;
}

std::size_t BatchSession::exportWordsAtMost() {
  std::size_t most = 0;
  for (const ExportFormatEntry& entry : ExportFormats) most = std::max(most, entry.options.size());
  return 3 + most;
}

void BatchSession::dump(const Words& words) {
  const std::string& what = words[1];
  const std::string& path = words[2];
  if (what == "current") {
    writeWaveReplacing(path, form_.document().current());
  } else if (what == "work") {
    writeWaveReplacing(path, form_.document().built());
  } else if (what == "Image1") {
    writePngReplacing(path, form_.overview().picture(), what);
  } else if (what == "Image2") {
    writePngReplacing(path, form_.curveEditor().picture(), what);
  } else if (what == "OverviewBitmap") {
    // Through its colour table, as the window draws it.
    const IndexedPicture picture = form_.overview().bitmap().picture();
    if (picture.width <= 0 || picture.height <= 0)
      throw std::runtime_error(what + " holds no picture");
    RgbImage drawn(picture.width, picture.height, Black);
    drawn.drawIndexed(picture, 0, 0);
    writePngReplacing(path, drawn, what);
  } else {
    throw ScriptError("usage: dump current|work|Image1|Image2|OverviewBitmap PATH");
  }
}

void BatchSession::importFile(const Words& words) { form_.importExport().importFile(words[1]); }

void BatchSession::exportFile(const Words& words) {
  const std::optional<ExportFormat> format = exportFormatNamed(words[2]);
  if (!format) throw ScriptError("no export format named " + quoted(words[2]));
  const std::vector<ExportFormat> writable = writableExportFormats();
  if (std::find(writable.begin(), writable.end(), *format) == writable.end()) {
    throw ScriptError("this build cannot write " + words[2]);
  }
  ExportSettings settings;
  settings.format = *format;
  const std::span<const ExportOption* const> options = exportFormatEntry(*format).options;
  const std::size_t given = words.size() - 3;
  if (given > options.size()) {
    throw ScriptError(words[2] + " takes at most " + std::to_string(options.size()) + " option(s)");
  }
  for (std::size_t i = 0; i < given; ++i) {
    const ExportOption& option = *options[i];
    const int value = number(words[3 + i]);
    if (!exportOptionTakes(option, value, true))
      throw ScriptError(std::string(option.scriptPhrase) + " " +
                        valueWords(option, " or ", " to "));
    setExportSetting(settings, option.setting, value);
  }
  form_.importExport().exportTo(words[1], settings);
}

// The clipboard holds the file's bytes, as if another program had copied them; they are
// read as the paste reads them, not here.
void BatchSession::clipboardFrom(const Words& words) {
  // A WAV file of 10 seconds at the highest rates with room for its other chunks.
  constexpr std::size_t Largest = 64u << 20;
  const FileBytes file = readWholeFile(words[1], Largest);
  if (file.failure.failed()) throw std::runtime_error("cannot read " + words[1]);
  platform_.clipboard = std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

void BatchSession::clipboardTo(const Words& words) {
  const std::optional<std::vector<std::uint8_t>>& held = platform_.clipboard;
  if (!held) throw std::runtime_error("the clipboard holds no WAV audio");
  writeFileReplacing(words[1], [&held](ByteSink& sink) {
    return held->empty() || sink.write(held->data(), held->size());
  });
}

}  // namespace marivel::batch
