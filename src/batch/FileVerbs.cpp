// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The verbs that read or write files: dump, import and export.
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/ImportExport.h"
#include "batch/BatchSession.h"
#include "batch/PngWriter.h"
#include "batch/ScriptWords.h"
#include "overview/IndexedBitmap.h"
#include "wavefile/FileReplace.h"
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
    return writeWave(sink, sound.format, sound.data(), sound.writtenByteCount());
  });
}

void writePngReplacing(const std::string& path, const RgbImage& picture, const std::string& name) {
  const std::optional<std::vector<std::uint8_t>> png = encodePng(picture);
  if (!png) throw std::runtime_error(name + " holds no picture");
  writeFileReplacing(path, [&png](ByteSink& sink) {
    return png->empty() || sink.write(png->data(), png->size());
  });
}

}  // namespace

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
  const ExportOptions options = exportOptionsOf(*format);
  const std::size_t optionCount = words.size() - 3;
  const std::size_t allowed = options.bits + options.rate + options.quality;
  if (optionCount > allowed)
    throw ScriptError(words[2] + " takes at most " + std::to_string(allowed) + " option(s)");
  std::size_t next = 3;
  if (options.bits && next < words.size()) {
    settings.bits = number(words[next++]);
    if (settings.bits != 16 && settings.bits != 24) throw ScriptError("bits are 16 or 24");
  }
  if (options.rate && next < words.size()) {
    settings.rate = std::uint32_t(number(words[next++]));
    if (settings.rate != 44100 && settings.rate != 48000) {
      throw ScriptError("the rate is 44100 or 48000");
    }
  }
  if (options.quality && next < words.size()) {
    settings.quality = number(words[next++]);
    if (settings.quality < 0 || settings.quality > 10) throw ScriptError("quality is 0 to 10");
  }
  form_.importExport().exportTo(words[1], settings);
}

}  // namespace marivel::batch
