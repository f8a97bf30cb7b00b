// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// What the player hands the sound server for each sample width a file may have.
#include <gtest/gtest.h>

#include <QAudioFormat>
#include <QByteArray>
#include <vector>

#include "gui/Player.h"
#include "wavefile/WaveReader.h"

namespace marivel {
namespace {

struct WidthCase {
  std::uint16_t align;
  std::vector<std::uint8_t> bytes;  // as in the file, an odd byte after the samples allowed
  std::int32_t samples;
  QAudioFormat::SampleFormat format;
  std::vector<std::uint8_t> played;
};

TEST(PlayerSamples, EachWidthReachesTheDeviceWithItsSamplesInTheTopBytes) {
  using F = QAudioFormat;
  const WidthCase cases[] = {
      {1, {0x00, 0x80, 0xFF}, 3, F::UInt8, {0x00, 0x80, 0xFF}},
      {2, {0x34, 0x12, 0xCD, 0xAB, 0x7F}, 2, F::Int16, {0x34, 0x12, 0xCD, 0xAB}},
      // 24 bits: each sample little-endian in the top three bytes of a 32-bit one.
      {3,
       {0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC},
       2,
       F::Int32,
       {0x00, 0x11, 0x22, 0x33, 0x00, 0xAA, 0xBB, 0xCC}},
      {4, {0x01, 0x02, 0x03, 0x84}, 1, F::Int32, {0x01, 0x02, 0x03, 0x84}},
  };
  for (const WidthCase& c : cases) {
    WaveReadResult wave;
    wave.status = WaveReadStatus::Loaded;
    wave.format.nBlockAlign = c.align;
    wave.bytes = c.bytes;
    wave.sampleCount = c.samples;
    QAudioFormat format;
    QByteArray samples;
    ASSERT_TRUE(toDeviceSamples(wave, format, samples)) << c.align;
    EXPECT_EQ(format.sampleFormat(), c.format) << c.align;
    EXPECT_EQ(format.channelCount(), 1) << c.align;
    EXPECT_EQ(std::vector<std::uint8_t>(samples.begin(), samples.end()), c.played) << c.align;
  }
}

TEST(PlayerSamples, AWidthWithoutAnEncodingIsRefused) {
  WaveReadResult wave;
  wave.format.nBlockAlign = 5;
  wave.bytes.assign(10, 1);
  wave.sampleCount = 2;
  QAudioFormat format;
  QByteArray samples;
  EXPECT_FALSE(toDeviceSamples(wave, format, samples));
}

}  // namespace
}  // namespace marivel
