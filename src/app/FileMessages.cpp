// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/FileMessages.h"

#include <cerrno>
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

// The system's errors met when a file is read, in the program's words: the system's own
// text would come in the system's language.
std::string whyUnreadable(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
      return uiString("そのファイルはありません");
    case EACCES:
    case EPERM:
      return uiString("読む権限がありません");
    default:
      return uiFormat("システムのエラー %1", {std::to_string(errorNumber)});
  }
}

}  // namespace

std::string describeFileFailure(const FileResult& result) {
  const std::string reason = result.refusal != FileRefusal::None
                                 ? whyRefused(result.refusal)
                                 : std::strerror(result.errorNumber);
  return std::string(whatFailed(result.step)) + ": " + result.path + ": " + reason;
}

std::string describeReadFailure(const ReadFailure& failure) {
  switch (failure.refusal) {
    case ReadRefusal::NotRegularFile:
      return uiString("通常のファイルではありません");
    case ReadRefusal::TooLarge:
      return uiString("ファイルが大きすぎます");
    case ReadRefusal::None:
      break;
  }
  return whyUnreadable(failure.errorNumber);
}

}  // namespace marivel
