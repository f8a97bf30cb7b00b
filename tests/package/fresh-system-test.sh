#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Run by scripts/test-package inside a fresh Debian system where the package was just
# installed, as a user of its own: the programs as that user runs them, from the home folder.
set -euo pipefail
cd "$HOME"
failed() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== $(marivel-batch --version), $(marivel --version)"
# A half-second beep, saved, exported as FLAC (libsndfile) and at 48 kHz (libsoxr too), and
# the export imported again, which resamples it back to 44.1 kHz.
marivel-batch -e 'scroll SBlong 5' -e 'click Button7' -e 'click Button8' -e 'click Button5' \
  -e "choose $HOME/beep.wav" -e 'menu SaveAs1' -e "export $HOME/beep.flac flac" \
  -e "export $HOME/beep-48k.wav wav 16 48000" >saved.jsonl
marivel-batch -e "import $HOME/beep-48k.wav" -e 'print state' >imported.jsonl
for file in beep.wav beep.flac beep-48k.wav .local/share/marivel/tmp.wav; do
  [ -s "$file" ] || failed "marivel-batch wrote no $file"
done
grep -q '"Current":{"format":{[^}]*"nSamplesPerSec":44100' imported.jsonl ||
  failed "the import did not come back at 44.1 kHz: $(cat imported.jsonl)"
echo "marivel-batch: saved $(stat -c %s beep.wav) bytes, exported FLAC and 48 kHz, imported at 44.1 kHz"

# What the window reads at start: the designed face, its companion and Qt's Japanese.
for family in 'Ume P Gothic' IPAPGothic; do
  [ "$(fc-match -f '%{family[0]}' "$family")" = "$family" ] || failed "no font $family"
done
[ -f /usr/share/qt6/translations/qtbase_ja.qm ] || failed "no Japanese for Qt's dialogs"

# The window on a display of its own, up to its first paint.
errors=$(MARIVEL_QUIT_AFTER_FIRST_PAINT=1 timeout 60 xvfb-run -a marivel 2>&1) ||
  failed "the window did not paint: $errors"
echo "marivel: painted its first window under Xvfb${errors:+ (it said: $errors)}"

# PLAY (Ctrl+P) loads the player from where the package put it and plays through a sound
# server of the user's own.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load=module-null-sink \
  --load=module-native-protocol-unix || failed "no sound server"
trap 'pulseaudio --kill 2>/dev/null || true' EXIT
xvfb-run -a bash -c '
  LD_DEBUG=files marivel 2>loaded.txt &
  timeout 60 xdotool search --sync --onlyvisible --class marivel windowfocus --sync key ctrl+p
  sleep 0.5
  pactl list short sink-inputs >playing.txt || true
  kill $!'
# The loader names the library by the path the window gave: its own folder, then up to lib/.
loaded=$(sed -n 's/.*file=\([^ ]*libmarivel_player\.so\) .*generating link map.*/\1/p' loaded.txt)
player=$(dpkg -L marivel | grep '/libmarivel_player\.so$')
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$player" ] ||
  failed "PLAY did not load $player (it loaded: ${loaded:-nothing})"
grep -q 'file=libpulse.so.0 .*generating link map' loaded.txt || failed "PLAY did not load libpulse"
[ -s playing.txt ] || failed "nothing played on the sound server"
echo "marivel: PLAY loaded $loaded and played on $(pulseaudio --version): $(cat playing.txt)"
