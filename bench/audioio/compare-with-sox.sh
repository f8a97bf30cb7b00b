#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Usage: bench/audioio/compare-with-sox.sh [BUILD_DIR]
# Times Import and Export as whole processes next to sox doing the same jobs, in one
# hyperfine run per job, and prints the ratios (marivel-batch time / sox time).
set -euo pipefail
build=${1:-"$(dirname "$0")/../../build/release"}
batch=$(cd "$build/bin" && pwd)/marivel-batch
work=$(mktemp -d /tmp/marivel-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 10 s of 48 kHz stereo float; the largest sound this program keeps: 10 s, 44100 Hz, 16 bits.
sox -n -r 48000 -c 2 -b 32 -e floating-point take.wav synth 10 sine 440 sine 660 gain -6
sox take.wav -r 44100 -c 1 -b 16 largest.wav
printf 'import take.wav\ndump current imported.wav\n' > import.txt
printf 'export largest.flac flac\n' > export.txt

export MARIVEL_PROGRAM_DIR=$work/
hyperfine --warmup 3 --export-csv import.csv \
  -n "marivel-batch import" "$batch import.txt" \
  -n "sox import" "sox take.wav -r 44100 -c 1 -b 16 sox-imported.wav trim 0 10"
hyperfine --warmup 3 --export-csv export.csv \
  -n "marivel-batch export flac" "$batch export.txt largest.wav" \
  -n "sox export flac" "sox largest.wav sox-largest.flac"

# The CSV has a header, then one line a command: command,mean,stddev,... in seconds.
for job in import export; do
  awk -F, 'NR == 2 { ours = $2; name = $1 } NR == 3 { theirs = $2; other = $1 }
    END { printf "%s: %.1f ms, %s: %.1f ms, ratio %.2f\n", name, ours * 1000, other, theirs * 1000, ours / theirs }' \
    "$job.csv"
done
