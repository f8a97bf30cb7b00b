// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QSettings>

#include "app/Settings.h"

namespace marivel {

// The user's lasting choices in the desktop's settings store ($XDG_CONFIG_HOME, else
// ~/.config, /marivel/marivel.ini). Lists keep their values' bytes, UTF-8 or not.
class QtSettings final : public Settings {
 public:
  QtSettings();

  std::optional<bool> flag(std::string_view key) const override;
  void setFlag(std::string_view key, bool value) override;
  std::vector<std::string> list(std::string_view key) const override;
  void setList(std::string_view key, const std::vector<std::string>& values) override;

 private:
  QSettings store_;
};

}  // namespace marivel
