// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QSettings>
#include <QVariantMap>
#include <memory>

#include "app/Settings.h"

namespace marivel {

// The store of the user's lasting choices: the file $XDG_CONFIG_HOME (else ~/.config)
// /marivel/marivel.ini, read and written by QSettings. None when something else than a
// regular file stands there or at its lock file: a named pipe would keep the window from
// ever starting. The window then starts from the defaults and leaves that thing alone.
std::unique_ptr<QSettings> openSettingsStore();

// The user's lasting choices in that store; without one, in memory for this run. Lists keep
// their values' bytes, UTF-8 or not.
class QtSettings final : public Settings {
 public:
  QtSettings();

  std::optional<bool> flag(std::string_view key) const override;
  void setFlag(std::string_view key, bool value) override;
  std::vector<std::string> list(std::string_view key) const override;
  void setList(std::string_view key, const std::vector<std::string>& values) override;
  // What the window keeps of its own, such as where a window of its stood: none (invalid)
  // when never set.
  QVariant windowValue(std::string_view key) const;
  void setWindowValue(std::string_view key, const QVariant& value);

 private:
  std::unique_ptr<QSettings> store_;
  MemorySettings unstored_;
  QVariantMap unstoredWindowValues_;
};

}  // namespace marivel
