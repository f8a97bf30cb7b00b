// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/FileMessages.h"

#include <cstring>

#include "text/UiText.h"

namespace marivel {

namespace {

const char* whatFailed(FileStep step) {
  switch (step) {
    case FileStep::Open:
    case FileStep::Create:
      return uiText("書き込めません").data();
    case FileStep::FollowLink:
      return uiText("リンク先をたどれません").data();
    case FileStep::None:
    case FileStep::Write:
    case FileStep::Sync:
    case FileStep::Rename:
    case FileStep::Refuse:
      break;
  }
  return uiText("保存できません").data();
}

const char* whyRefused(FileRefusal refusal) {
  switch (refusal) {
    case FileRefusal::NotRegularFile:
      return uiText("通常のファイルではありません").data();
    case FileRefusal::SeveralNames:
      return uiText("ハードリンクで複数の名前を持つファイルです").data();
    case FileRefusal::ForeignLink:
      return uiText("ほかのユーザーも書き込めるフォルダにある、ほかのユーザーのリンクです").data();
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
