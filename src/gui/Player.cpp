// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/Player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <new>
#include <type_traits>
#include <vector>

#include "audioio/Resampler.h"
#include "wavefile/WaveReader.h"

namespace marivel {

namespace {

// The rate a converted sound is played at: the device's own.
int conversionRate(const QAudioDevice& device) {
  const int preferred = device.preferredFormat().sampleRate();
  return preferred >= Player::LowestDeviceRate ? preferred : 48000;
}

}  // namespace

bool toDeviceSamples(const WaveReadResult& wave, QAudioFormat& format, QByteArray& samples) {
  const int align = wave.format.nBlockAlign;
  format.setChannelCount(1);
  const auto* bytes = reinterpret_cast<const char*>(wave.bytes.data());
  const qsizetype whole = qsizetype(wave.sampleCount) * align;
  if (align == 1 || align == 2) {
    format.setSampleFormat(align == 1 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    samples = QByteArray(bytes, whole);
    return true;
  }
  if (align == 3 || align == 4) {
    format.setSampleFormat(QAudioFormat::Int32);
    samples.resize(qsizetype(wave.sampleCount) * 4);
    char* out = samples.data();
    for (std::int32_t i = 0; i < wave.sampleCount; ++i) {
      const char* in = bytes + qsizetype(i) * align;
      for (int b = 0; b < 4; ++b)
        out[4 * qsizetype(i) + b] = b < 4 - align ? 0 : in[b - (4 - align)];
    }
    return true;
  }
  return false;
}

Player::Player() = default;

Player::~Player() { stop(); }

bool Player::prepare(const WaveReadResult& wave, const QAudioDevice& device) {
  format_ = QAudioFormat();
  if (!toDeviceSamples(wave, format_, samples_)) return false;
  const std::uint32_t rate = wave.format.nSamplesPerSec;
  format_.setSampleRate(int(rate));
  if (rate >= std::uint32_t(LowestDeviceRate) &&
      rate <= std::uint32_t(device.maximumSampleRate()) && device.isFormatSupported(format_))
    return true;

  // For playback only: the samples at a rate the device takes, as floats.
  const int bytesPerSample = format_.bytesPerSample();
  std::vector<double> level(std::size_t(samples_.size() / bytesPerSample));
  for (std::size_t i = 0; i < level.size(); ++i)
    level[i] = format_.normalizedSampleValue(samples_.constData() + qsizetype(i) * bytesPerSample);
  const int deviceRate = conversionRate(device);
  const std::vector<double> resampled = resample(level, rate, std::uint32_t(deviceRate));
  if (resampled.empty()) return false;
  const std::vector<float> converted(resampled.begin(), resampled.end());
  format_.setSampleFormat(QAudioFormat::Float);
  format_.setSampleRate(deviceRate);
  samples_ = QByteArray(reinterpret_cast<const char*>(converted.data()),
                        qsizetype(converted.size() * sizeof(float)));
  return device.isFormatSupported(format_);
}

bool Player::play(const std::string& path) {
  stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  noOutput_ = device.isNull();
  try {
    // The whole file is read now, by its own name: later rewrites of it do not change what
    // plays, and a name that is no UTF-8 is still found.
    const WaveReadResult wave = readWaveFile(path);
    if (wave.status != WaveReadStatus::Loaded || wave.format.nSamplesPerSec == 0 ||
        device.isNull() || !prepare(wave, device))
      return false;
  } catch (const std::exception&) {
    // No memory for the samples, or none for the resampler: the file cannot be played.
    samples_.clear();
    return false;
  }
  buffer_.setData(samples_);
  if (!buffer_.open(QIODevice::ReadOnly)) return false;
  sink_ = std::make_unique<QAudioSink>(device, format_);
  ++plays_;
  connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
    if (state == QAudio::IdleState) stopWhenDrained();
  });
  sinceStart_.start();
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError) {
    stop();
    return false;
  }
  return true;
}

void Player::stopWhenDrained() {
  // The sink has taken every sample; the server still plays what it holds, in real time
  // from the start at the earliest, so the stream closes once that time has passed.
  const unsigned ended = plays_;
  const qint64 soundMs = format_.durationForBytes(qint32(samples_.size())) / 1000;
  const qint64 heldMs = format_.durationForBytes(qint32(sink_->bufferSize())) / 1000;
  const qint64 waitMs = std::max<qint64>(0, soundMs + heldMs + 300 - sinceStart_.elapsed());
  QTimer::singleShot(std::chrono::milliseconds(waitMs), this, [this, ended] {
    if (sink_ && plays_ == ended && sink_->state() == QAudio::IdleState) stop();
  });
}

void Player::stop() {
  if (sink_) {
    sink_->stop();
    sink_.reset();
  }
  buffer_.close();
}

bool Player::isPlaying() const { return sink_ && sink_->state() == QAudio::ActiveState; }

std::optional<double> Player::playedSeconds() const {
  if (!isPlaying()) return std::nullopt;
  return double(sink_->processedUSecs()) / 1e6;
}

}  // namespace marivel

extern "C" marivel::SoundOutput* marivel_create_player() { return new marivel::Player; }
static_assert(std::is_same_v<decltype(&marivel_create_player), marivel::CreatePlayer>);
