// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Platform.h"

#include "text/UiText.h"

namespace marivel {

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

}  // namespace marivel
