// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "text/UiText.h"

namespace marivel {

// Names message box buttons and picks the folder where file dialogs start, trying the platform's
// music folder first and then HOME.
const char* buttonCaption(MessageAnswer button) {
  switch (button) {
    case MessageAnswer::Yes:
      return uiText("はい(&Y)").data();
    case MessageAnswer::No:
      return uiText("いいえ(&N)").data();
    case MessageAnswer::Cancel:
      return uiText("ｷｬﾝｾﾙ").data();
    case MessageAnswer::Ok:
      return "OK";
    case MessageAnswer::Closed:
      return "";
  }
  return "";
}

std::string dialogStartFolder(Platform& platform) {
  const char* home = std::getenv("HOME");
  for (std::string folder : {platform.musicFolder(), std::string(home != nullptr ? home : "")}) {
    std::error_code error;
    // With an error code, a failed lookup gives false instead of throwing, so the next candidate
    // gets its turn. Relative paths are passed over.
    if (folder.empty() || folder.front() != '/' || !std::filesystem::is_directory(folder, error))
      continue;
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  return {};
}

}  // namespace marivel
