// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/SoundExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "audioio/CodecLibraries.h"
#include "audioio/Resampler.h"
#include "wavefile/FileReplace.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

int sndfileFormat(const ExportSettings& settings) {
  switch (settings.format) {
    case ExportFormat::Wav:
      return SF_FORMAT_WAV | (settings.bits == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16);
    case ExportFormat::Flac:
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case ExportFormat::Ogg:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case ExportFormat::Opus:
      return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case ExportFormat::Mp3:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  return 0;
}

// A sample of the sound as a full-scale 32-bit value, which the audio library narrows to
// the file's bits without rounding: 8 and 16 bits stay exact in every lossless format.
std::int32_t fullScale(const std::uint8_t* sample, bool eightBit) {
  if (eightBit) return std::int32_t(std::uint32_t(sample[0] - 128) << 24);
  return std::int32_t(std::uint32_t(readSigned16(sample)) << 16);
}

std::vector<std::int32_t> fullScaleSamples(const WaveFormat& format, const std::uint8_t* bytes,
                                           std::int32_t count) {
  const bool eightBit = format.nBlockAlign == 1;
  std::vector<std::int32_t> out(std::size_t(std::max(count, 0)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = fullScale(bytes + i * format.nBlockAlign, eightBit);
  }
  return out;
}

// Resampled sound rounded to nearest at bits, clamped, as full-scale 32-bit values.
std::vector<std::int32_t> resampledSamples(const std::vector<std::int32_t>& samples,
                                           std::uint32_t fromRate, std::uint32_t toRate, int bits) {
  std::vector<double> in(samples.size());
  std::transform(samples.begin(), samples.end(), in.begin(),
                 [](std::int32_t s) { return s / 2147483648.0; });
  const std::vector<double> out = resample(in, fromRate, toRate);
  const double scale = std::ldexp(1.0, bits - 1);
  std::vector<std::int32_t> result(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double value = std::clamp(std::nearbyint(out[i] * scale), -scale, scale - 1);
    result[i] = std::int32_t(std::uint32_t(std::int32_t(value)) << (32 - bits));
  }
  return result;
}

// A growing file in memory for the audio library's virtual input and output: the encoders
// seek back to finish their headers. No exception may cross the library's C code, so a write
// that finds no memory writes nothing and says so in outOfMemory.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  std::size_t position = 0;
  bool outOfMemory = false;

  static MemoryFile& of(void* user) { return *static_cast<MemoryFile*>(user); }
  static sf_count_t length(void* user) { return sf_count_t(of(user).bytes.size()); }
  static sf_count_t tell(void* user) { return sf_count_t(of(user).position); }
  static sf_count_t seek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = of(user);
    const sf_count_t base = whence == SEEK_CUR   ? sf_count_t(file.position)
                            : whence == SEEK_END ? sf_count_t(file.bytes.size())
                                                 : 0;
    if (base + offset < 0) return -1;
    file.position = std::size_t(base + offset);
    return sf_count_t(file.position);
  }
  static sf_count_t read(void* out, sf_count_t count, void* user) {
    MemoryFile& file = of(user);
    const std::size_t available =
        file.position < file.bytes.size() ? file.bytes.size() - file.position : 0;
    const std::size_t n = std::min(std::size_t(count), available);
    std::copy_n(file.bytes.data() + file.position, n, static_cast<std::uint8_t*>(out));
    file.position += n;
    return sf_count_t(n);
  }
  static sf_count_t write(const void* in, sf_count_t count, void* user) {
    MemoryFile& file = of(user);
    const auto* first = static_cast<const std::uint8_t*>(in);
    try {
      if (file.bytes.size() < file.position + std::size_t(count)) {
        file.bytes.resize(file.position + std::size_t(count));
      }
    } catch (const std::bad_alloc&) {
      file.outOfMemory = true;
      return 0;
    }
    std::copy_n(first, std::size_t(count), file.bytes.data() + file.position);
    file.position += std::size_t(count);
    return count;
  }
};

// The audio library's failure: out of memory where a write of ours found none, else its own
// words for why.
ExportResult encoderFailure(const MemoryFile& file, std::string libraryText) {
  ExportResult result;
  result.status = file.outOfMemory ? ExportStatus::OutOfMemory : ExportStatus::EncoderFailed;
  if (!file.outOfMemory) result.libraryText = std::move(libraryText);
  return result;
}

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

// Before the first sample, as FLAC and the Ogg formats take them only then. The audio
// library's MP3 tag is ID3 with Latin-1 text, which has no field for the software and would
// garble any other title: there the software goes in the comment, and only a plain ASCII
// title is kept. A tag refused leaves the sound whole, so it is no failure.
void setTags(const SndfileFunctions& library, SNDFILE* sound, ExportFormat format,
             const ExportTags& tags) {
  const bool mp3 = format == ExportFormat::Mp3;
  if (!tags.software.empty())
    library.sf_set_string(sound, mp3 ? SF_STR_COMMENT : SF_STR_SOFTWARE, tags.software.c_str());
  if (!tags.title.empty() && (!mp3 || isAscii(tags.title)))
    library.sf_set_string(sound, SF_STR_TITLE, tags.title.c_str());
}

// The whole file in memory, or why the audio library could not make it.
ExportResult encodeSamples(MemoryFile& file, const ExportSettings& settings, std::uint32_t rate,
                           const std::vector<std::int32_t>& samples, const ExportTags& tags) {
  const SndfileFunctions& library = sndfile();
  SF_VIRTUAL_IO io{&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write,
                   &MemoryFile::tell};
  SF_INFO info{};
  info.samplerate = int(rate);
  info.channels = 1;
  info.format = sndfileFormat(settings);
  SNDFILE* sound = library.sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (sound == nullptr) return encoderFailure(file, library.sf_strerror(nullptr));
  setTags(library, sound, settings.format, tags);
  const int lowest = QualityOption.min, highest = QualityOption.max;
  const double quality =
      double(std::clamp(settings.quality, lowest, highest) - lowest) / (highest - lowest);
  if (settings.format == ExportFormat::Ogg) {
    double vorbisQuality = quality;
    library.sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &vorbisQuality, sizeof vorbisQuality);
  } else if (settings.format == ExportFormat::Opus || settings.format == ExportFormat::Mp3) {
    double compression = 1.0 - quality;
    library.sf_command(sound, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
  }
  const sf_count_t written =
      library.sf_writef_int(sound, samples.data(), sf_count_t(samples.size()));
  std::string reason;
  if (written != sf_count_t(samples.size())) reason = library.sf_strerror(sound);
  const int closed = library.sf_close(sound);
  if (closed != 0 && reason.empty()) reason = library.sf_error_number(closed);
  if (!reason.empty() || file.outOfMemory) return encoderFailure(file, std::move(reason));
  return {};
}

}  // namespace

std::vector<ExportFormat> writableExportFormats() {
  std::vector<ExportFormat> formats;
  try {
    const SndfileFunctions& library = sndfile();
    for (const ExportFormatEntry& entry : ExportFormats) {
      ExportSettings settings;
      settings.format = entry.format;
      SF_INFO info{};
      info.samplerate = int(exportRate(settings, 44100));
      info.channels = 1;
      info.format = sndfileFormat(settings);
      if (library.sf_format_check(&info)) formats.push_back(settings.format);
    }
  } catch (const LibraryUnavailable&) {
    // Without the audio library nothing can be written.
  }
  return formats;
}

std::uint32_t exportRate(const ExportSettings& settings, std::uint32_t rate) {
  if (settings.format == ExportFormat::Opus) return 48000;
  if (settings.format == ExportFormat::Wav && settings.rate != 0) return settings.rate;
  return rate;
}

ExportResult exportSound(const std::string& path, const WaveFormat& format,
                         const std::uint8_t* bytes, std::int32_t sampleCount,
                         const ExportSettings& settings, const ExportTags& tags) {
  ExportResult result;
  // The program knows two sample encodings: 8-bit unsigned and 16-bit signed.
  if (format.nBlockAlign != 1 && format.nBlockAlign != 2) {
    result.status = ExportStatus::UnsupportedSamples;
    return result;
  }
  try {
    std::vector<std::int32_t> samples = fullScaleSamples(format, bytes, sampleCount);
    const std::uint32_t rate = exportRate(settings, format.nSamplesPerSec);
    if (rate != format.nSamplesPerSec) {
      const int bits = settings.format == ExportFormat::Wav ? settings.bits : 24;
      samples = resampledSamples(samples, format.nSamplesPerSec, rate, bits);
    }
    MemoryFile file;
    result = encodeSamples(file, settings, rate, samples, tags);
    if (!result.ok()) return result;
    result.file = replaceFile(
        path, [&file](ByteSink& sink) { return sink.write(file.bytes.data(), file.bytes.size()); });
    if (!result.file.ok) result.status = ExportStatus::WriteFailed;
  } catch (const std::bad_alloc&) {
    result.status = ExportStatus::OutOfMemory;
  } catch (const LibraryUnavailable& e) {
    result.status = ExportStatus::LibraryMissing;
    result.library = e.file();
  } catch (const ResamplerFailure&) {
    result.status = ExportStatus::ConversionFailed;
  }
  return result;
}

}  // namespace marivel
