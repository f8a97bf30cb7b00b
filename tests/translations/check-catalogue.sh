#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Usage: check-catalogue.sh SOURCE_DIR LUPDATE [LUPDATE_ARGUMENT ...]
# Fails when a text marked in the sources has no finished translation in the catalogue, or
# the catalogue holds a text the sources no longer have: lupdate runs on a copy of it.
set -euo pipefail
source_dir=$1
shift
copy=$(mktemp --suffix=.ts)
trap 'rm -f "$copy"' EXIT
cp "$source_dir/translations/marivel_en.ts" "$copy"
cd "$source_dir"
"$@" -ts "$copy" >/dev/null 2>&1
stale=$(grep -c 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy" || true)
if [ "$stale" -ne 0 ]; then
  echo "translations/marivel_en.ts: $stale texts new or gone; run the marivel-update-translations target and translate:"
  grep -B2 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy" | grep '<source>' || true
  exit 1
fi
