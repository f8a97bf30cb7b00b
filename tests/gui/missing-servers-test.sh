#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Usage: missing-servers-test.sh CTEST TESTS_DIR
# The window's tests that need a sound server or an X server, run by ctest as a package's
# build runs them, where there is none: each is skipped, saying why, and the run passes; with
# MARIVEL_TEST_REQUIRE_SERVERS=1 (scripts/test) each fails instead.
set -euo pipefail
ctest=$1 tests=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tests as ctest knows them, run from a folder of this test's own (ctest writes its logs
# in the folder it runs in, which the build's own run is writing).
echo "subdirs(\"$tests\")" >"$work/CTestTestfile.cmake"
mkdir "$work/empty"
# No sound server: an empty runtime folder and a server address where nothing listens.
no_sound="XDG_RUNTIME_DIR=$work/empty PULSE_SERVER=unix:$work/empty/none"
# No X server: no Xvfb for the x11 programs to start.
no_x="PATH=$work/empty"
cases=(
  "PlaybackTest.AFileInADirectoryWhoseNameIsNoUtf8Plays|$no_sound|no sound server answers"
  "ComfortsWindowTest.TheCursorDisappearsAtTheEnd|$no_sound|no sound server answers"
  "WindowTitleTest.TheMainWindowShowsTheDocumentCaptionAlone|$no_x|no X server: Xvfb did not start"
  "openbox.scale1.TextFitTest.TheWindowStaysWhollyOnTheScreen|$no_x|no X server: Xvfb did not start"
)
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment reason <<<"$entry"
  for required in "" 1; do
    status=0
    # shellcheck disable=SC2086 # the environment's words are separate assignments
    output=$(cd "$work" && env -u MARIVEL_TEST_REQUIRE_SERVERS $environment \
      ${required:+MARIVEL_TEST_REQUIRE_SERVERS=$required} \
      "$ctest" -R "^${name//./\\.}\$" -V 2>&1) || status=$?
    if [ -z "$required" ]; then want_status=0 want_result="***Skipped"; else
      want_status=1 want_result="***Failed"; fi
    ok=1
    [ $((status != 0)) -eq "$want_status" ] || ok=0
    for said in "$want_result" "$reason" "tests failed out of 1"; do
      grep -qF -- "$said" <<<"$output" || ok=0
    done
    if [ "$ok" -eq 0 ]; then
      echo "$name (MARIVEL_TEST_REQUIRE_SERVERS=${required:-unset}): want $want_result," \
        "exit status ${want_status/1/not 0} and \"$reason\"; ctest said:" >&2
      echo "$output" >&2
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "${#cases[@]} tests skipped without servers, failed when required"
exit $((failures > 0))
