// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/ExportFormats.h"

#include <algorithm>

namespace marivel {

// Looks up export formats and moves option values in and out of ExportSettings, all driven by the
// header's tables. The compile-time check here ties the table's order to the enum, which lets
// exportFormatEntry index it directly. Names are matched the other way by a linear, case-sensitive
// search.
static_assert(
    [] {
      for (std::size_t i = 0; i < ExportFormats.size(); ++i)
        if (ExportFormats[i].format != ExportFormat(i)) return false;
      return true;
    }(),
    "ExportFormats lists the formats in the order of ExportFormat");

const ExportFormatEntry& exportFormatEntry(ExportFormat format) {
  // No range check: format must be one of the enumerators.
  return ExportFormats[std::size_t(format)];
}

std::string_view exportFormatName(ExportFormat format) { return exportFormatEntry(format).name; }

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
  const auto it =
      std::find_if(ExportFormats.begin(), ExportFormats.end(),
                   [name](const ExportFormatEntry& entry) { return entry.name == name; });
  if (it == ExportFormats.end()) return std::nullopt;
  return it->format;
}

int exportSetting(const ExportSettings& settings, ExportSetting setting) {
  switch (setting) {
    case ExportSetting::Bits:
      return settings.bits;
    case ExportSetting::Rate:
      return int(settings.rate);
    case ExportSetting::Quality:
      // Quality shares the return after the switch, so every path returns a value.
      break;
  }
  return settings.quality;
}

void setExportSetting(ExportSettings& settings, ExportSetting setting, int value) {
  switch (setting) {
    case ExportSetting::Bits:
      settings.bits = value;
      return;
    case ExportSetting::Rate:
      settings.rate = std::uint32_t(value);
      return;
    case ExportSetting::Quality:
      settings.quality = value;
      return;
  }
}

bool exportOptionTakes(const ExportOption& option, int value, bool byScript) {
  // Both ends count: quality takes 0 and 10 but not 11.
  if (option.choices.empty()) return value >= option.min && value <= option.max;
  return std::any_of(option.choices.begin(), option.choices.end(), [&](const ExportValue& choice) {
    // A rate of 0 passes for the dialog and fails for a script, since its scriptWord is false.
    return choice.value == value && (choice.scriptWord || !byScript);
  });
}

}  // namespace marivel
