// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Platform.h"

namespace marivel {

const char* buttonCaption(MessageAnswer button) {
  switch (button) {
    case MessageAnswer::Yes:
      return "はい(&Y)";
    case MessageAnswer::No:
      return "いいえ(&N)";
    case MessageAnswer::Cancel:
      return "ｷｬﾝｾﾙ";
    case MessageAnswer::Ok:
      return "OK";
    case MessageAnswer::Closed:
      return "";
  }
  return "";
}

}  // namespace marivel
