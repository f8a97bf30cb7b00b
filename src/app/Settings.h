// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivel {

// The user's choices that outlive a run (shown panels, recent files). The window keeps them
// in the desktop's settings store; marivel-batch and tests keep them in memory, so a script
// never depends on or changes what a user chose.
class Settings {
 public:
  virtual ~Settings() = default;
  // none when the key was never set
  virtual std::optional<bool> flag(std::string_view key) const = 0;
  virtual void setFlag(std::string_view key, bool value) = 0;
  virtual std::vector<std::string> list(std::string_view key) const = 0;
  virtual void setList(std::string_view key, const std::vector<std::string>& values) = 0;
};

class MemorySettings final : public Settings {
 public:
  std::optional<bool> flag(std::string_view key) const override {
    const auto it = flags_.find(std::string(key));
    return it == flags_.end() ? std::nullopt : std::optional<bool>(it->second);
  }
  void setFlag(std::string_view key, bool value) override { flags_[std::string(key)] = value; }
  std::vector<std::string> list(std::string_view key) const override {
    const auto it = lists_.find(std::string(key));
    return it == lists_.end() ? std::vector<std::string>() : it->second;
  }
  void setList(std::string_view key, const std::vector<std::string>& values) override {
    lists_[std::string(key)] = values;
  }

 private:
  std::map<std::string, bool> flags_;
  std::map<std::string, std::vector<std::string>> lists_;
};

}  // namespace marivel
