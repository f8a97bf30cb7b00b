// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Messages.h"

#include "text/UiText.h"

namespace marivel {

void showFailure(Platform& platform, const std::string& text, MessageIcon icon) {
  platform.beep();
  platform.showMessage({"Marivel", text, {MessageAnswer::Ok}, icon});
}

void reportPreviewOutcome(Platform& platform, PreviewOutcome outcome, const PreviewCycle& preview) {
  switch (outcome) {
    case PreviewOutcome::Done:
      return;
    case PreviewOutcome::OutOfMemory:
      showFailure(platform, uiString("メモリが足りないため、音を作れませんでした。"));
      return;
    case PreviewOutcome::ScratchUnwritable:
      showFailure(platform, preview.scratchPath() +
                                uiString("\r\r一時ファイルに書き込めないため、再生できません。\r") +
                                preview.scratchError());
      return;
  }
}

void reportReadFailure(Platform& platform, WaveReadStatus status, const std::string& path) {
  switch (status) {
    case WaveReadStatus::Loaded:
      return;
    case WaveReadStatus::NotWave:
      showFailure(platform, uiString("このファイルは\rWAVEファイルではありません"),
                  MessageIcon::None);
      return;
    case WaveReadStatus::UnsupportedFormat:
      showFailure(platform, uiString("この形式のファイルには\r対応しておりません"),
                  MessageIcon::None);
      return;
    case WaveReadStatus::OpenFailed:
      break;
  }
  showFailure(platform, path + uiString("\r\rファイルのオープンに失敗しました。"),
              MessageIcon::None);
}

void reportSaveFailure(Platform& platform, const std::string& target, const std::string& reason) {
  showFailure(platform, target + uiString("\r\r保存できませんでした。\r") + reason);
}

}  // namespace marivel
