// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/OverviewPane.h"

#include <cmath>
#include <utility>

#include "overview/IndexedBitmap.h"
#include "overview/Overview.h"

namespace marivel {

OverviewPane::OverviewPane(ControlTable& controls)
    : image_(controls["Image1"]),
      brightnessBar_(controls["ScrollBar1"]),
      rateLabel_(controls["Label5"]),
      widthLabel_(controls["Label7"]),
      durationLabel_(controls["Label12"]),
      sizeLabel_(controls["Label6"]),
      picture_(image_.width, image_.height, White) {}

OverviewPane::~OverviewPane() = default;

void OverviewPane::createBitmap() {
  bitmap_ = std::make_unique<IndexedBitmap>();
  for (int i = 0; i < 16; ++i) {
    const auto level = std::uint8_t(128 + 8 * i);
    bitmap_->setPaletteEntry(std::uint8_t(16 + i), level, level, 0);
  }
  for (int i = 0; i < 16; ++i) {
    bitmap_->setPaletteEntry(std::uint8_t(32 + i), 255, 255, std::uint8_t(16 * i));
  }
  bitmap_->setWidth(image_.width);
  bitmap_->setHeight(image_.height);
}

void OverviewPane::redraw(const SoundSlot& sound) {
  // A redraw still waiting for the same sound, unchanged since, is covered by this one: a
  // redraw leaves nothing of the one before.
  if (waitingSound_ != &sound) drawWaiting();
  waitingSound_ = &sound;
  waitingDivisor_ = brightnessDivisor_;
  if (!drawOnlyWhenRead_) drawWaiting();
  OverviewLabels labels = overviewLabels(sound);
  rateLabel_.caption = std::move(labels.rate);
  widthLabel_.caption = std::move(labels.bits);
  durationLabel_.caption = std::move(labels.duration);
  sizeLabel_.caption = std::move(labels.bytes);
}

void OverviewPane::drawWaiting() const {
  if (const SoundSlot* sound = std::exchange(waitingSound_, nullptr))
    drawOverview(*sound, waitingDivisor_, *bitmap_, picture_);
}

void OverviewPane::soundChanging(const SoundSlot* next) {
  // The redraw that follows covers the one waiting unless the next sound, without a
  // duration, leaves the pictures as they are.
  if (next != nullptr && next->duration() > 0)
    waitingSound_ = nullptr;
  else
    drawWaiting();
}

void OverviewPane::brightnessChanged() {
  brightnessDivisor_ = float(std::sqrt(brightnessBar_.position * 0.1L));
}

}  // namespace marivel
