// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

#include "app/Platform.h"
#include "app/PlayerLibrary.h"
#include "curve/CurveFile.h"
#include "document/PreviewCycle.h"
#include "operations/Tone.h"
#include "wavefile/WaveReader.h"

namespace marivel {

// The default beep, then a box with the program's name and an OK button.
void showFailure(Platform& platform, const std::string& text,
                 MessageIcon icon = MessageIcon::Error);

// Tells the user why a Test or an Apply did nothing, or that an Apply cannot be undone; a
// finished one says nothing.
void reportPreviewOutcome(Platform& platform, PreviewOutcome outcome, const PreviewCycle& preview);

// Tells the user why path could not be read as a sound.
void reportReadFailure(Platform& platform, WaveReadStatus status, const std::string& path);

// Tells the user why the clipboard's audio cannot be pasted: it holds no WAV audio that can
// be read (overCap false), or the sound would pass 10 seconds.
void reportPasteFailure(Platform& platform, bool overCap);

// Tells the user which value of a typed tone is out of its bounds, and what they are.
void reportToneRefusal(Platform& platform, ToneProblem problem, const ToneRequest& request);

// Tells the user why path holds no curve that can be read.
void reportCurveFileFailure(Platform& platform, const std::string& path, const CurveFileRead& read);

// That sounds cannot be played, and why: the player library at path and its problem. detail:
// the dynamic loader's words (NotLoaded), the entry point's name (NoEntry).
std::string playbackUnavailableText(const std::string& path, PlayerLibraryProblem problem,
                                    const std::string& detail);

// That nothing could be played: no sound server answers.
std::string noSoundOutputText();

// Tells the user that target could not be saved, and why.
void reportSaveFailure(Platform& platform, const std::string& target, const FileResult& failure);

}  // namespace marivel
