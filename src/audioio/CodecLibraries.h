// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

// libsndfile and libsoxr are opened at their first use, not at every start of the program:
// most runs never import, export or resample, and the two pull in ten more libraries. Each
// function is called through a pointer typed from the library's own header, so a prototype
// that changes fails to compile. Private to this library.

#include <sndfile.h>
#include <soxr.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace marivel {

// A shared library opened at run time, its functions found by name. It stays loaded for the
// rest of the process, since the pointers found in it are kept.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* file);

  // Points function at the library's function of that name, or at nothing when there is none
  // (or the library could not be opened), which failure() then tells.
  template <typename Function>
  void find(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(address(name));
  }

  // Empty while the library and every function asked for are there; else why not, naming the
  // library and, where it lacks one, the function.
  const std::string& failure() const { return failure_; }

 private:
  void* address(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string failure_;
};

// Thrown when a library, or a function of it, cannot be loaded: what() says why.
class LibraryUnavailable : public std::runtime_error {
 public:
  LibraryUnavailable(std::string file, const std::string& why)
      : std::runtime_error(why), file_(std::move(file)) {}
  // The library's file name, as it was looked for.
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

struct SndfileFunctions {
  decltype(&::sf_open_fd) sf_open_fd;
  decltype(&::sf_open_virtual) sf_open_virtual;
  decltype(&::sf_close) sf_close;
  decltype(&::sf_readf_double) sf_readf_double;
  decltype(&::sf_writef_int) sf_writef_int;
  decltype(&::sf_command) sf_command;
  decltype(&::sf_set_string) sf_set_string;
  decltype(&::sf_format_check) sf_format_check;
  decltype(&::sf_error) sf_error;
  decltype(&::sf_strerror) sf_strerror;
  decltype(&::sf_error_number) sf_error_number;
};

struct SoxrFunctions {
  decltype(&::soxr_io_spec) soxr_io_spec;
  decltype(&::soxr_quality_spec) soxr_quality_spec;
  decltype(&::soxr_create) soxr_create;
  decltype(&::soxr_process) soxr_process;
  decltype(&::soxr_delete) soxr_delete;
};

// The library, loaded by the first call from any thread and kept. Throws LibraryUnavailable
// when it, or a function of it, cannot be loaded (again at each call).
const SndfileFunctions& sndfile();
const SoxrFunctions& soxr();

}  // namespace marivel
