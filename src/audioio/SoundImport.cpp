// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/SoundImport.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "audioio/CodecLibraries.h"
#include "audioio/Resampler.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sndfile().sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

void describeSource(int format, ImportedSound& sound) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      sound.sourceBits = 8;
      break;
    case SF_FORMAT_PCM_16:
      sound.sourceBits = 16;
      break;
    case SF_FORMAT_PCM_24:
      sound.sourceBits = 24;
      break;
    case SF_FORMAT_PCM_32:
      sound.sourceBits = 32;
      break;
    case SF_FORMAT_FLOAT:
      sound.sourceEncoding = SourceEncoding::FloatingPoint;
      sound.sourceBits = 32;
      break;
    case SF_FORMAT_DOUBLE:
      sound.sourceEncoding = SourceEncoding::FloatingPoint;
      sound.sourceBits = 64;
      break;
    default:
      sound.sourceEncoding = SourceEncoding::Compressed;
      break;
  }
}

// Reads at most limit frames, each the mean of its channels.
std::vector<double> readMono(SNDFILE* file, int channels, std::size_t limit) {
  constexpr std::size_t blockFrames = 4096;
  std::vector<double> block(blockFrames * std::size_t(channels));
  std::vector<double> mono;
  while (mono.size() < limit) {
    const std::size_t wanted = std::min(blockFrames, limit - mono.size());
    const sf_count_t got = sndfile().sf_readf_double(file, block.data(), sf_count_t(wanted));
    if (got <= 0) break;
    for (sf_count_t frame = 0; frame < got; ++frame) {
      const double* first = block.data() + std::size_t(frame) * std::size_t(channels);
      double sum = 0.0;
      for (int channel = 0; channel < channels; ++channel) sum += first[channel];
      mono.push_back(sum / channels);
    }
  }
  return mono;
}

// Rounds full-scale samples to nearest at 8 or 16 bits, clamping and counting what lies
// beyond the range.
void quantize(const std::vector<double>& samples, std::size_t count, ImportedSound& sound) {
  const bool eightBit = sound.format.wBitsPerSample == 8;
  const double scale = eightBit ? 128.0 : 32768.0;
  sound.bytes.resize(count * sound.format.nBlockAlign);
  std::uint8_t* out = sound.bytes.data();
  for (std::size_t i = 0; i < count; ++i) {
    double value = std::nearbyint(samples[i] * scale);
    if (value > scale - 1 || value < -scale) {
      ++sound.clippedSamples;
      value = std::clamp(value, -scale, scale - 1);
    }
    if (eightBit) {
      *out++ = std::uint8_t(int(value) + 128);
    } else {
      writeSigned16(out, std::int32_t(value));
      out += 2;
    }
  }
}

}  // namespace

std::uint32_t importRateFor(std::uint32_t sourceRate) {
  for (const std::uint32_t rate : {11025u, 22050u}) {
    if (sourceRate <= rate) return rate;
  }
  return 44100;
}

ImportResult importSoundFile(const std::string& path) {
  ImportResult result;
  try {
    SF_INFO info{};
    SndfilePtr file(sndfile().sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
      result.reason = sndfile().sf_strerror(nullptr);
      return result;
    }
    ImportedSound& sound = result.sound;
    sound.sourceChannels = info.channels;
    sound.sourceRate = std::uint32_t(info.samplerate);
    describeSource(info.format, sound);

    const std::uint32_t rate = importRateFor(sound.sourceRate);
    const std::uint16_t bytesPerSample = sound.sourceBits == 8 ? 1 : 2;
    sound.format = {
        1, 1, rate, rate * bytesPerSample, bytesPerSample, std::uint16_t(8 * bytesPerSample), 0};

    // A little more than the limit lets the resampler see past the cut, and tells whether
    // there was more.
    const std::size_t sourceLimit = std::size_t(sound.sourceRate) * ImportSecondsLimit;
    const std::size_t margin = sound.sourceRate / 20 + 1;
    const std::vector<double> mono = readMono(file.get(), info.channels, sourceLimit + margin);
    if (sndfile().sf_error(file.get()) != SF_ERR_NO_ERROR) {
      result.reason = sndfile().sf_strerror(file.get());
      return result;
    }
    if (mono.empty()) {
      result.status = ImportStatus::NoSamples;
      return result;
    }
    sound.cut = mono.size() > sourceLimit;
    const std::vector<double> resampled = resample(mono, sound.sourceRate, rate);
    const std::size_t count = std::min<std::size_t>(
        sound.cut ? std::size_t(rate) * ImportSecondsLimit : resampled.size(), resampled.size());
    quantize(resampled, count, sound);
    sound.sampleCount = std::int32_t(count);
    sound.duration = durationOf(count, rate);
  } catch (const std::exception& e) {
    // Also an audio library that cannot be loaded: the reason names it.
    result.reason = e.what();
    return result;
  }
  result.status = ImportStatus::Imported;
  return result;
}

}  // namespace marivel
