#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Usage: man-pages-test.sh PAGE.1.gz PROGRAM [PAGE.1.gz PROGRAM ...]   each manual page as man
# shows it: without a warning from the formatter, naming every option its program's --help
# lists and, for marivel-batch, every verb the program knows.
set -uo pipefail
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

while [ $# -ge 2 ]; do
  page=$1 program=$2
  shift 2
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  shown=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g')
  [ -n "$shown" ] || fail "$page shows nothing"
  # The options: words of the help that start with a dash.
  for option in $("$program" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
    grep -q -- "$option\b" <<<"$shown" || fail "$page does not name $option"
  done
  if [[ $(basename "$program") == marivel-batch ]]; then
    for verb in $("$program" --complete ''); do
      grep -q "^ *$verb\b" <<<"$shown" || fail "$page does not describe the verb $verb"
    done
  fi
done

[ "$failures" -eq 0 ] && echo "the manual pages name what the programs take"
exit $((failures > 0))
