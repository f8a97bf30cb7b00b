#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Usage: completion-test.sh COMPLETION PROGRAM DOCS   the bash completion of marivel-batch as
# the shell runs it: it offers the verbs the documentation lists, each of which the program
# takes, and names that the verbs take, the options and their values.
set -uo pipefail
completion=$1 program=$2 docs=$3
# Outside the shell's own completion, compopt has nothing to set.
compopt() { :; }
# shellcheck source=/dev/null
source "$completion"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# What the completion offers for a command line whose last word is being typed.
offered() {
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _marivel_batch
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}"
}

# The error a one-action script ends with, after answers for whatever box it opens.
errorOf() {
  MARIVEL_PROGRAM_DIR=$work "$program" -e 'answer cancel' -e 'choose cancel' -e "$1" 2>&1 >/dev/null
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The verbs: those the documentation's table of actions lists, every one known to the program.
# Each row's first cell names its actions, "`type SpinEdit1 TEXT` / `leave SpinEdit1`".
documented=$(sed -n '/^## Scripts/,/^## /p' "$docs" | grep '^| `' | sed 's/ | .*//' |
  grep -o '`[a-z][a-z-]*' | tr -d '`' | sort -u)
verbs=$(offered -e '' | sed 's/ $//' | sort)
[ "$verbs" = "$documented" ] || fail "verbs offered and documented differ:" \
  "$(diff <(echo "$documented") <(echo "$verbs") | grep '^[<>]' | tr '\n' ' ')"
for verb in $verbs; do
  [[ $(errorOf "$verb") == *'unknown verb'* ]] && fail "the program does not know $verb"
done

# The names offered where a verb takes one, each of them taken by that verb.
expect_names() {
  local verb=$1 refusal=$2 rest=$3 name error count=0
  for name in $(offered -e "$verb " | sed "s/^$verb //;s/ $//"); do
    count=$((count + 1))
    error=$(errorOf "$verb $name $rest")
    grep -q "$refusal" <<<"$error" && fail "$verb $name: $error"
  done
  [ "$count" -gt 0 ] || fail "no names offered for $verb"
}
expect_names click 'no control named\|cannot be clicked' ''
expect_names menu 'no menu item named\|is no menu command' ''
expect_names scroll 'is no scroll bar' 1
expect_names updown 'is no up-down' up
expect_names print 'no control or menu item' ''

# Words typed as the shell has them: a blank after a backslash, or after an opening quote.
expect() {
  local want=$1 got
  shift
  got=$(offered "$@" | tr '\n' '/')
  [ "$got" = "$want" ] || fail "for ${*@Q}: offered '$got', not '$want'"
}
expect 'dump current /' -e 'dump\ cu'
expect 'dump current /' -e "'dump cu"
expect 'key Image2 /key Image1 /' -e '"key '
expect 'mouse up Image1 /mouse up Image2 /mouse up GroupBox1 /' -e 'mouse\ up\ '
expect 'click /close /clipboard /clipboard-to /' --lang en -e cl
expect 'ja/en/' --lang ''
expect '--lang/' --la
expect '--help/' -e 'print state' --he
expect '' -e zz

[ "$failures" -eq 0 ] && echo "the completion offers what the program takes"
exit $((failures > 0))
