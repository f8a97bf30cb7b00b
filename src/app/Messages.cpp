// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Messages.h"

#include "app/FileMessages.h"
#include "text/UiText.h"

namespace marivel {

namespace {

// The reader's designed words for a file that cannot be opened, a sound's or a curve's.
void reportOpenFailure(Platform& platform, const std::string& path) {
  // The path is joined on in front, outside uiString, so that the text looked up is the same
  // constant whatever the file.
  showFailure(platform, path + uiString("\r\rファイルのオープンに失敗しました。"),
              MessageIcon::None);
}

}  // namespace

// The common way out for most reports here: a beep, then a box whose only answer is Ok, so the
// answer is not looked at.
void showFailure(Platform& platform, const std::string& text, MessageIcon icon) {
  platform.beep();
  platform.showMessage({"Marivel", text, {MessageAnswer::Ok}, icon});
}

// overCap picks the words and the icon in two separate choices that must stay in step: there is a
// sound but it would make the whole too long, or there is no sound to paste at all.
void reportPasteFailure(Platform& platform, bool overCap) {
  showFailure(platform,
              overCap ? uiString("貼り付けると 10 秒を越えるため、貼り付けられません。")
                      : uiString("クリップボードに貼り付けられる WAV の音がありません。"),
              overCap ? MessageIcon::Exclamation : MessageIcon::Error);
}

// The limits named in the words are worked out from the request. A rate of 11025 halves to 5512
// with ".5" added, so the text allows up to 5512.5 Hz, while 22050 gives 11025; a tone of 300 ms
// allows an attack or decay of up to 300.
void reportToneRefusal(Platform& platform, ToneProblem problem, const ToneRequest& request) {
  // Half of an odd rate ends in .5.
  const std::string half = std::to_string(request.rate / 2) + (request.rate % 2 != 0 ? ".5" : "");
  const std::string length = std::to_string(request.milliseconds);
  std::string why;
  // There is no default, so a problem added to the enum needs its case here, or the notice would
  // come with an empty reason.
  switch (problem) {
    case ToneProblem::None:
      return;
    case ToneProblem::Rate:
      why = uiString("サンプリング周波数は 11025、22050、44100 Hz のどれかです。");
      break;
    case ToneProblem::Bits:
      why = uiString("ビット数は 8 か 16 です。");
      break;
    case ToneProblem::Length:
      why = uiString("長さは 1〜10000 ミリ秒です。");
      break;
    case ToneProblem::StartHz:
      why = uiFormat("始めの周波数は 1〜%1 Hz です（サンプリング周波数の半分まで）。", {half});
      break;
    case ToneProblem::EndHz:
      why = uiFormat("終わりの周波数は 1〜%1 Hz です（サンプリング周波数の半分まで）。", {half});
      break;
    case ToneProblem::Attack:
      why = uiFormat("立ち上がりは 0〜%1 ミリ秒です（音の長さまで）。", {length});
      break;
    case ToneProblem::Decay:
      why = uiFormat("減衰は 0〜%1 ミリ秒です（音の長さまで）。", {length});
      break;
  }
  // Only informs: the dialog comes again, and a script stops with its own words.
  platform.beep();
  platform.showNotice({"Marivel",
                       uiString("この音は作れません。\r") + why,
                       {MessageAnswer::Ok},
                       MessageIcon::Exclamation});
}

// preview is read only when the scratch file could not be written, for its path and the cause.
void reportPreviewOutcome(Platform& platform, PreviewOutcome outcome, const PreviewCycle& preview) {
  switch (outcome) {
    case PreviewOutcome::Done:
    case PreviewOutcome::Nothing:
      return;
    // The Apply has happened whole either way; only its undo step is missing.
    case PreviewOutcome::UndoTooLarge:
      // The information icon, here and in the next case, fits an edit that did succeed.
      showFailure(platform, uiString("音が大きすぎるため、この適用は元に戻せません。"),
                  MessageIcon::Information);
      return;
    case PreviewOutcome::UndoNoMemory:
      showFailure(platform, uiString("メモリが足りないため、この適用は元に戻せません。"),
                  MessageIcon::Information);
      return;
    case PreviewOutcome::OutOfMemory:
      showFailure(platform, uiString("メモリが足りないため、音を作れませんでした。"));
      return;
    case PreviewOutcome::ScratchUnwritable:
      showFailure(platform, preview.scratchPath() +
                                uiString("\r\r一時ファイルに書き込めないため、再生できません。\r") +
                                describeFileFailure(preview.scratchFailure()));
      return;
  }
}

// The two refusals of the content don't name the file; only a failed opening uses path.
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
      // Leaves the switch for the one call below it, which shares its words with the curve files.
      break;
  }
  reportOpenFailure(platform, path);
}

// None and a file that can't be opened return early; the other cases only choose the reason, and
// the box is put together once at the end.
void reportCurveFileFailure(Platform& platform, const std::string& path,
                            const CurveFileRead& read) {
  std::string why;
  switch (read.error) {
    case CurveFileError::None:
      return;
    case CurveFileError::CannotOpen:
      reportOpenFailure(platform, path);
      return;
    case CurveFileError::NotCurveFile:
      why = uiString("曲線ファイルではありません。\r1 行目は「marivel-curve 1」です。");
      break;
    case CurveFileError::BadPointCount:
      why = uiString("点の数が正しくありません。\r「points 点の数」（2～255）が要ります。");
      break;
    case CurveFileError::BadValue:
      why = uiString("点の値が正しくありません。\r値は 0～99 の整数です。");
      break;
    case CurveFileError::WrongValueCount:
      why = uiString("点の値の数が点の数と合いません。");
      break;
    case CurveFileError::TooLarge:
      // The limit is taken from the constant, so the words follow a change of it. The division
      // drops a remainder, so the figure is exact only for whole KiB.
      why = uiFormat("曲線ファイルにしては大きすぎます。\r曲線ファイルは %1 KiB までです。",
                     {std::to_string(MaxCurveFileBytes / 1024)});
      break;
  }
  const std::string where =
      read.line > 0 ? uiFormat("（%1 行目）", {std::to_string(read.line)}) : "";
  showFailure(platform, path + "\r\r" + why + where);
}

// failure is taken to be one: ok is not tested here, so callers do that first, as
// saveGenerationStepsTo does.
void reportSaveFailure(Platform& platform, const std::string& target, const FileResult& failure) {
  showFailure(platform,
              target + uiString("\r\r保存できませんでした。\r") + describeFileFailure(failure));
}

std::string noSoundOutputText() {
  return uiString("音を再生できません。サウンドサーバーが応答しません。");
}

// Gives the text back and shows nothing. An empty string means that there is no problem, so a
// caller can test for that.
std::string playbackUnavailableText(const std::string& path, PlayerLibraryProblem problem,
                                    const std::string& detail) {
  std::string why;
  switch (problem) {
    case PlayerLibraryProblem::None:
      return {};
    case PlayerLibraryProblem::Missing:
      why = uiString("再生用のライブラリがありません。");
      break;
    case PlayerLibraryProblem::NotRegularFile:
      why = uiString("再生用のライブラリが通常のファイルではありません。");
      break;
    case PlayerLibraryProblem::Unreadable:
      why = uiString("再生用のライブラリを読めません。");
      break;
    case PlayerLibraryProblem::NotLibrary:
      why = uiString("再生用のライブラリが、このシステムのライブラリではありません。");
      break;
    case PlayerLibraryProblem::Truncated:
      why = uiString("再生用のライブラリが途中で切れています。");
      break;
    case PlayerLibraryProblem::NotLoaded:
      // detail goes on a line of its own, just as it came; in the next case it is the name of the
      // entry and fills %1. The other cases don't use it.
      why = uiString("再生用のライブラリを読み込めません。") + "\r" + detail;
      break;
    case PlayerLibraryProblem::NoEntry:
      why = uiFormat("再生用のライブラリに入口 %1 がありません。", {detail});
      break;
  }
  return path + "\r\r" + uiString("音を再生できません。") + "\r" + why;
}

}  // namespace marivel
