// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/SoundImport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "audioio/CodecLibraries.h"
#include "audioio/Resampler.h"
#include "wavefile/ReadOnlyFile.h"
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

// libsndfile's error numbers: its first four are the documented ones; the many others it
// has say which part of a file was wrong.
ImportStatus statusOfLibraryError(int error) {
  switch (error) {
    case SF_ERR_UNRECOGNISED_FORMAT:
      return ImportStatus::UnknownFormat;
    case SF_ERR_SYSTEM:
      return ImportStatus::ReadFailed;
    case SF_ERR_UNSUPPORTED_ENCODING:
      return ImportStatus::UnsupportedEncoding;
    default:
      return ImportStatus::Malformed;
  }
}

struct Resampled {
  std::vector<double> samples;  // at most the kept ones
  std::uint64_t sourceFrames = 0;
};

// Reads the source a block at a time, each frame the mean of its channels, and resamples it
// as it comes: only the samples kept at toRate are held, whatever rate the source claims.
// A little more than the limit is read, so that the resampler sees past the cut and the
// caller can tell whether there was more.
Resampled readResampled(SNDFILE* file, int channels, std::uint32_t fromRate, std::uint32_t toRate) {
  constexpr std::size_t blockFrames = 4096;
  const std::uint64_t readLimit = std::uint64_t(fromRate) * ImportSecondsLimit + fromRate / 20 + 1;
  const std::size_t kept = std::size_t(toRate) * ImportSecondsLimit;
  StreamResampler resampler(fromRate, toRate);
  std::vector<double> block(blockFrames * std::size_t(channels));
  std::vector<double> mono(blockFrames);
  Resampled result;
  while (result.sourceFrames < readLimit) {
    const auto wanted =
        sf_count_t(std::min<std::uint64_t>(blockFrames, readLimit - result.sourceFrames));
    const sf_count_t got = sndfile().sf_readf_double(file, block.data(), wanted);
    if (got <= 0) break;
    for (sf_count_t frame = 0; frame < got; ++frame) {
      const double* first = block.data() + std::size_t(frame) * std::size_t(channels);
      double sum = 0.0;
      for (int channel = 0; channel < channels; ++channel) sum += first[channel];
      mono[std::size_t(frame)] = sum / channels;
    }
    result.sourceFrames += std::uint64_t(got);
    if (result.samples.size() < kept)
      resampler.push(mono.data(), std::size_t(got), result.samples, kept);
  }
  if (result.samples.size() < kept) resampler.finish(result.samples, kept);
  return result;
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

// Reads the open file into sound as importSoundFile says.
ImportStatus importFrom(SNDFILE* file, const SF_INFO& info, ImportedSound& sound) {
  if (info.channels < 1 || info.samplerate < 1) return ImportStatus::Malformed;
  sound.sourceChannels = info.channels;
  sound.sourceRate = std::uint32_t(info.samplerate);
  describeSource(info.format, sound);

  const std::uint32_t rate = importRateFor(sound.sourceRate);
  const std::uint16_t bytesPerSample = sound.sourceBits == 8 ? 1 : 2;
  sound.format = {
      1, 1, rate, rate * bytesPerSample, bytesPerSample, std::uint16_t(8 * bytesPerSample), 0};

  Resampled resampled = readResampled(file, info.channels, sound.sourceRate, rate);
  if (const int error = sndfile().sf_error(file); error != SF_ERR_NO_ERROR)
    return statusOfLibraryError(error);
  // The length the whole source has at the program's rate, cut at the limit; the filter's
  // last samples may not have reached it and stay silent.
  const std::size_t count =
      std::min<std::size_t>(resampledLength(resampled.sourceFrames, sound.sourceRate, rate),
                            std::size_t(rate) * ImportSecondsLimit);
  if (count == 0) return ImportStatus::NoSamples;
  resampled.samples.resize(count);
  sound.cut = resampled.sourceFrames > std::uint64_t(sound.sourceRate) * ImportSecondsLimit;
  quantize(resampled.samples, count, sound);
  sound.sampleCount = std::int32_t(count);
  sound.duration = durationOf(count, rate);
  return ImportStatus::Imported;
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
    // Opened here, so that a named pipe in its place is refused instead of waited for.
    const ReadOnlyFile source(path);
    if (!source.isOpen()) {
      result.file = source.failure();
      return result;
    }
    SF_INFO info{};
    const SndfilePtr file(sndfile().sf_open_fd(source.descriptor(), SFM_READ, &info, SF_FALSE));
    result.status = file ? importFrom(file.get(), info, result.sound)
                         : statusOfLibraryError(sndfile().sf_error(nullptr));
  } catch (const std::bad_alloc&) {
    result.status = ImportStatus::OutOfMemory;
  } catch (const LibraryUnavailable& e) {
    result.status = ImportStatus::LibraryMissing;
    result.library = e.file();
  } catch (const ResamplerFailure&) {
    result.status = ImportStatus::ConversionFailed;
  }
  if (result.status != ImportStatus::Imported) result.sound = {};
  return result;
}

}  // namespace marivel
