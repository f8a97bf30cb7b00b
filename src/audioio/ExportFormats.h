// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "text/UiText.h"

namespace marivel {

// The formats export writes and the options each has: the one description that the export
// dialog, the export verb of marivel-batch, its messages and its documentation follow.

enum class ExportFormat { Wav, Flac, Ogg, Opus, Mp3 };

// The settings of ExportSettings that an option sets.
enum class ExportSetting { Bits, Rate, Quality };

// A value an option can be given by choosing it.
struct ExportValue {
  int value;
  std::string_view caption;  // as the dialog lists it; marked where it has words
  bool scriptWord = true;    // false: a script gets it by leaving the option out
};

struct ExportOption {
  ExportSetting setting;
  std::string_view id;     // the dialog's control is "Export" + id
  std::string_view label;  // the dialog's label; %1 and %2 stand for the ends of a range
  // How the export verb's message names it: "<phrase> 16 or 24", "<phrase> 0 to 10".
  std::string_view scriptPhrase;
  std::span<const ExportValue> choices = {};  // none: any whole number from min to max
  int min = 0, max = 0;
  int defaultValue = 0;
};

inline constexpr std::array<ExportValue, 2> BitsChoices{{
    {16, MARIVEL_TEXT("16ビット")},
    {24, MARIVEL_TEXT("24ビット")},
}};
inline constexpr std::array<ExportValue, 3> RateChoices{{
    {0, MARIVEL_TEXT("そのまま"), false},  // the sound's own rate
    {44100, "44100Hz"},
    {48000, "48000Hz"},
}};

inline constexpr ExportOption BitsOption{.setting = ExportSetting::Bits,
                                         .id = "Bits",
                                         .label = MARIVEL_TEXT("ビット数"),
                                         .scriptPhrase = "bits are",
                                         .choices = BitsChoices,
                                         .defaultValue = 16};
inline constexpr ExportOption RateOption{.setting = ExportSetting::Rate,
                                         .id = "Rate",
                                         .label = MARIVEL_TEXT("サンプリング周波数"),
                                         .scriptPhrase = "the rate is",
                                         .choices = RateChoices,
                                         .defaultValue = 0};
// 0 makes the smallest file, 10 the best sound.
inline constexpr ExportOption QualityOption{.setting = ExportSetting::Quality,
                                            .id = "Quality",
                                            .label = MARIVEL_TEXT("品質 (%1〜%2)"),
                                            .scriptPhrase = "quality is",
                                            .min = 0,
                                            .max = 10,
                                            .defaultValue = 5};

// Every option once, in the order the dialog shows them.
inline constexpr std::array<const ExportOption*, 3> ExportOptions{&BitsOption, &RateOption,
                                                                  &QualityOption};

struct ExportFormatEntry {
  ExportFormat format;
  std::string_view name;   // the file name extension, and the export verb's word
  std::string_view title;  // as the dialog lists it
  std::span<const ExportOption* const> options;  // in the order the export verb takes them
};

inline constexpr std::array<const ExportOption*, 2> WavOptions{&BitsOption, &RateOption};
inline constexpr std::array<const ExportOption*, 1> LossyOptions{&QualityOption};

// In the order of ExportFormat.
inline constexpr std::array<ExportFormatEntry, 5> ExportFormats{{
    {ExportFormat::Wav, "wav", "WAV", WavOptions},
    {ExportFormat::Flac, "flac", "FLAC", {}},
    {ExportFormat::Ogg, "ogg", "Ogg Vorbis", LossyOptions},
    {ExportFormat::Opus, "opus", "Opus", LossyOptions},
    {ExportFormat::Mp3, "mp3", "MP3", LossyOptions},
}};

// How a sound is written. Each format reads only the settings of its options.
struct ExportSettings {
  ExportFormat format = ExportFormat::Wav;
  int bits = BitsOption.defaultValue;
  std::uint32_t rate = RateOption.defaultValue;  // 0 keeps the sound's rate
  int quality = QualityOption.defaultValue;

  bool operator==(const ExportSettings&) const = default;
};

const ExportFormatEntry& exportFormatEntry(ExportFormat format);
// The short name ("wav", "flac", "ogg", "opus", "mp3"), also the file name extension.
std::string_view exportFormatName(ExportFormat format);
std::optional<ExportFormat> exportFormatNamed(std::string_view name);

int exportSetting(const ExportSettings& settings, ExportSetting setting);
void setExportSetting(ExportSettings& settings, ExportSetting setting, int value);

// Whether the option can be given value: one of its choices (that a script may write, for a
// script), or a whole number in its range.
bool exportOptionTakes(const ExportOption& option, int value, bool byScript);

}  // namespace marivel
