#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Usage: install-test.sh SOURCE BUILD [PLAYER]   installs BUILD into a temporary prefix that
# already holds shared folders (one empty, one with another program's icon), twice, as a
# user does: the installed programs run from there and find what they need (PLAYER: where
# the window looks for its player, from bin/); then the uninstall leaves the prefix exactly
# as it was. The install is a component's, so that the build's own install manifest stays.
set -uo pipefail
source_dir=$1 build=$2 player=${3:-}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
mkdir -p "$prefix/share/man/man1" "$prefix/share/icons/hicolor/48x48/apps"
echo other >"$prefix/share/icons/hicolor/48x48/apps/other.png"
before=$(cd "$work" && find . | sort)

install() { cmake --install "$build" --prefix "$prefix" --component Unspecified >/dev/null; }
install && install || fail "the install failed"

# The installed marivel-batch runs a recipe, with its files kept per user.
export XDG_DATA_HOME=$work/data
out=$("$prefix/bin/marivel-batch" -e 'scroll SBlong 5' -e 'click Button7' -e 'print Label9' 2>&1)
[[ $out == *'"caption":"0.5秒"'* ]] || fail "the installed marivel-batch: $out"
[ -f "$XDG_DATA_HOME/marivel/tmp.wav" ] || fail "no scratch file in the user's data folder"
rm -rf "$XDG_DATA_HOME"
[ -f "$prefix/share/marivel/marivel.html" ] || fail "no manual in share/marivel"
if [ -n "$player" ]; then
  [ -f "$prefix/bin/$player" ] || fail "no player library where the window looks: bin/$player"
fi

cmake -DBUILD_DIR="$build" -DCOMPONENT=Unspecified -P "$source_dir/cmake/Uninstall.cmake" \
  >/dev/null || fail "the uninstall failed"
after=$(cd "$work" && find . | sort)
[ "$before" = "$after" ] || fail "the uninstall left the prefix otherwise than it was:" \
  "$(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | tr '\n' ' ')"
[ ! -e "$build/install_manifest_Unspecified.txt" ] || fail "the manifest stayed"

[ "$failures" -eq 0 ] && echo "installed, ran and uninstalled without a trace"
exit $((failures > 0))
