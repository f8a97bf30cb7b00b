// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/CodecLibraries.h"

#include <dlfcn.h>

// The test build of this library looks for files no system has, to see how it fares without.
#ifndef MARIVEL_SNDFILE_FILE
#define MARIVEL_SNDFILE_FILE "libsndfile.so.1"
#endif
#ifndef MARIVEL_SOXR_FILE
#define MARIVEL_SOXR_FILE "libsoxr.so.0"
#endif

namespace marivel {

namespace {

std::string lastLoadError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

// Opens file and finds its functions with findAll(library, functions), once: a static of each
// use keeps the result, made once also when two threads ask at once. Throws why it could not
// at every call.
template <typename Functions, typename FindAll>
const Functions& loadedOnce(const char* file, FindAll findAll) {
  struct Loaded {
    Functions functions{};
    std::string failure;
  };
  static const Loaded loaded = [&] {
    SharedLibrary library(file);
    Loaded result;
    findAll(library, result.functions);
    result.failure = library.failure();
    return result;
  }();
  if (!loaded.failure.empty()) throw LibraryUnavailable(file, loaded.failure);
  return loaded.functions;
}

}  // namespace

SharedLibrary::SharedLibrary(const char* file) : file_(file) {
  // Now rather than at the first call, so that a missing function fails here; local, so that
  // its names do not mix with the program's.
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) failure_ = "cannot load " + file_ + ": " + lastLoadError();
}

void* SharedLibrary::address(const char* name) {
  if (handle_ == nullptr) return nullptr;
  dlerror();
  void* found = dlsym(handle_, name);
  if (found == nullptr && failure_.empty()) {
    failure_ = "cannot load " + file_ + ": it has no " + name + " (" + lastLoadError() + ")";
  }
  return found;
}

const SndfileFunctions& sndfile() {
  return loadedOnce<SndfileFunctions>(MARIVEL_SNDFILE_FILE, [](SharedLibrary& library, auto& f) {
    library.find(f.sf_open_fd, "sf_open_fd");
    library.find(f.sf_open_virtual, "sf_open_virtual");
    library.find(f.sf_close, "sf_close");
    library.find(f.sf_readf_double, "sf_readf_double");
    library.find(f.sf_writef_int, "sf_writef_int");
    library.find(f.sf_command, "sf_command");
    library.find(f.sf_set_string, "sf_set_string");
    library.find(f.sf_format_check, "sf_format_check");
    library.find(f.sf_error, "sf_error");
    library.find(f.sf_strerror, "sf_strerror");
    library.find(f.sf_error_number, "sf_error_number");
  });
}

const SoxrFunctions& soxr() {
  return loadedOnce<SoxrFunctions>(MARIVEL_SOXR_FILE, [](SharedLibrary& library, auto& f) {
    library.find(f.soxr_io_spec, "soxr_io_spec");
    library.find(f.soxr_quality_spec, "soxr_quality_spec");
    library.find(f.soxr_create, "soxr_create");
    library.find(f.soxr_process, "soxr_process");
    library.find(f.soxr_delete, "soxr_delete");
  });
}

}  // namespace marivel
