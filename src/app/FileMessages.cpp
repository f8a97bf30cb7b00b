// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/FileMessages.h"

#include <cstring>

namespace marivel {

namespace {

const char* whatFailed(FileStep step) {
  switch (step) {
    case FileStep::Open:
    case FileStep::Create:
      return "書き込めません";
    case FileStep::FollowLink:
      return "リンク先をたどれません";
    case FileStep::None:
    case FileStep::Write:
    case FileStep::Sync:
    case FileStep::Rename:
    case FileStep::Refuse:
      break;
  }
  return "保存できません";
}

const char* whyRefused(FileRefusal refusal) {
  switch (refusal) {
    case FileRefusal::NotRegularFile:
      return "通常のファイルではありません";
    case FileRefusal::SeveralNames:
      return "ハードリンクで複数の名前を持つファイルです";
    case FileRefusal::None:
      break;
  }
  return "";
}

}  // namespace

std::string describeFileFailure(const FileResult& result) {
  const std::string reason = result.refusal != FileRefusal::None
                                 ? whyRefused(result.refusal)
                                 : std::strerror(result.errorNumber);
  return std::string(whatFailed(result.step)) + ": " + result.path + ": " + reason;
}

}  // namespace marivel
