// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/Player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

#include "wavefile/WaveReader.h"

namespace marivel {

namespace {

// The samples of a read WAV file as the sound server takes them: 8-bit unsigned, 16-bit,
// or wider samples carried in the top bytes of 32-bit ones.
bool toAudio(const WaveReadResult& wave, QAudioFormat& format, QByteArray& samples) {
  const int align = wave.format.nBlockAlign;
  format.setSampleRate(int(wave.format.nSamplesPerSec));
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

}  // namespace

Player::Player() = default;

Player::~Player() { stop(); }

bool Player::play(const std::string& path) {
  stop();
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The whole file is read now: later rewrites of it do not change what plays.
  const QByteArray content = file.readAll();
  const WaveReadResult wave = readWave(reinterpret_cast<const std::uint8_t*>(content.constData()),
                                       std::size_t(content.size()));
  QAudioFormat format;
  if (wave.status != WaveReadStatus::Loaded || wave.format.nSamplesPerSec == 0 ||
      !toAudio(wave, format, samples_)) {
    return false;
  }
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  buffer_.setData(samples_);
  if (!buffer_.open(QIODevice::ReadOnly)) return false;
  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError) {
    stop();
    return false;
  }
  return true;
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
