// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/FileMessages.h"

#include <cerrno>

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

enum class Access { Read, Write };

// The system's error (errno) in the program's words, in the chosen language: the system's own
// text would come in the system's language. Those a user can act on are named, the others
// given by number.
std::string whySystemFailed(int errorNumber, Access access) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
      // A write that finds nothing there lacks the folder it makes its file in.
      return access == Access::Read ? uiString("そのファイルはありません")
                                    : uiString("そのフォルダはありません");
    case EACCES:
    case EPERM:
      return access == Access::Read ? uiString("読む権限がありません")
                                    : uiString("書き込む権限がありません");
    case ENOSPC:
    case EDQUOT:
      return uiString("ディスクに空きがありません");
    case EFBIG:
      return uiString("ファイルが大きすぎます");
    case EROFS:
      return uiString("読み取り専用の場所です");
    case EISDIR:
      return uiString("フォルダです");
    case EBUSY:
      return uiString("ほかのプログラムが使っています");
    default:
      return uiFormat("システムのエラー %1", {std::to_string(errorNumber)});
  }
}

}  // namespace

std::string describeFileFailure(const FileResult& result) {
  const std::string reason = result.refusal != FileRefusal::None
                                 ? whyRefused(result.refusal)
                                 : whySystemFailed(result.errorNumber, Access::Write);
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
  return whySystemFailed(failure.errorNumber, Access::Read);
}

}  // namespace marivel
