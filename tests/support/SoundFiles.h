// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace marivel::testing {

// Fixture sound files in any format, written and read back by libsndfile itself.

// Interleaved frames of channels, sample(frame, channel) each in [-1, 1] (or beyond).
inline std::vector<double> frames(std::size_t count, int channels,
                                  const std::function<double(std::size_t, int)>& sample) {
  std::vector<double> out(count * std::size_t(channels));
  for (std::size_t frame = 0; frame < count; ++frame) {
    for (int channel = 0; channel < channels; ++channel) {
      out[frame * std::size_t(channels) + std::size_t(channel)] = sample(frame, channel);
    }
  }
  return out;
}

inline double sine(double hertz, int rate, std::size_t frame, double amplitude = 0.5) {
  return amplitude * std::sin(2 * std::numbers::pi * hertz * double(frame) / rate);
}

// Writes the frames; false when libsndfile refuses.
inline bool writeSoundFile(const std::string& path, int format, int channels, int rate,
                           const std::vector<double>& interleaved) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  const auto count = sf_count_t(interleaved.size() / std::size_t(channels));
  const bool written = sf_writef_double(file, interleaved.data(), count) == count;
  return sf_close(file) == 0 && written;
}

struct ReadBack {
  bool ok = false;
  SF_INFO info{};
  std::vector<std::int32_t> samples;  // interleaved, full-scale 32-bit
};

inline ReadBack readSoundFile(const std::string& path) {
  ReadBack back;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &back.info);
  if (file == nullptr) return back;
  std::int32_t block[4096];
  sf_count_t got;
  while ((got = sf_read_int(file, block, 4096 - 4096 % back.info.channels)) > 0) {
    back.samples.insert(back.samples.end(), block, block + got);
  }
  back.ok = sf_close(file) == 0;
  return back;
}

// The file's text of kind (SF_STR_TITLE, SF_STR_SOFTWARE, ...), or empty when it has none.
inline std::string soundFileString(const std::string& path, int kind) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return "(unreadable)";
  const char* text = sf_get_string(file, kind);
  std::string result = text != nullptr ? text : "";
  sf_close(file);
  return result;
}

}  // namespace marivel::testing
