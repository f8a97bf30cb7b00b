// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace marivel::testing {

// A locale whose numbers carry a decimal comma. When the system has not installed it, it is
// generated once per test program with localedef (Debian's locales) into a private directory,
// which LOCPATH names for this process and the programs it starts.
class CommaLocale {
 public:
  static constexpr const char* name = "de_DE.UTF-8";

  // Empty when the locale can be used, else why not.
  static const std::string& failure() { return instance().failure_; }

 private:
  CommaLocale() {
    if (usable()) return;
    directory_ = std::make_unique<TempDir>();
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + directory_->file(name) + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) ::setenv("LOCPATH", directory_->dir().c_str(), 1);
    if (!usable())
      failure_ = std::string(name) + " cannot be generated (is the locales package installed?)";
  }
  static bool usable() {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool found = std::setlocale(LC_NUMERIC, name) != nullptr;
    std::setlocale(LC_NUMERIC, before.c_str());
    return found;
  }
  static CommaLocale& instance() {
    static CommaLocale locale;
    return locale;
  }

  std::unique_ptr<TempDir> directory_;
  std::string failure_;
};

// The C library's numbers under the comma locale for the scope of a test.
class InCommaLocale {
 public:
  InCommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
    if (CommaLocale::failure().empty()) std::setlocale(LC_ALL, CommaLocale::name);
  }
  ~InCommaLocale() { std::setlocale(LC_ALL, before_.c_str()); }
  InCommaLocale(const InCommaLocale&) = delete;
  InCommaLocale& operator=(const InCommaLocale&) = delete;

 private:
  std::string before_;
};

}  // namespace marivel::testing
