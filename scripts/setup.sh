# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: Marivel developers
# Shared by scripts/run and scripts/test: installs what is missing, configures and builds.
set -euo pipefail

MARIVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export MARIVEL_ROOT

# Debian 12 packages: the tool chain, Qt 6 with its Japanese translations, the Japanese fonts
# (Ume P Gothic has the designed face's widths, IPA P Gothic serves the rest), resampling for
# playback, the FFT of the detail view's spectrogram, zlib for the PNG pictures, the Wayland
# client library (asking the compositor whether it draws title bars), tests (an X
# server of their own with a window manager, a Wayland compositor and Qt's platform for it,
# the locale data for a decimal-comma locale), benchmarks, sound, the icons
# drawn from their SVG, the checks of the desktop files, of the Flatpak manifest and of the
# Debian package.
MARIVEL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins qt6-translations-l10n
  qt6-l10n-tools
  fonts-horai-umefont fonts-ipafont-gothic
  libsndfile1-dev libsoxr-dev libkissfft-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine sox
  pulseaudio pulseaudio-utils
  xvfb openbox libxcb1-dev weston qt6-wayland libwayland-dev locales
  clang-format desktop-file-utils appstream appstream-compose librsvg2-bin lintian python3-yaml
)

install_missing_packages() {
  local missing=()
  for package in "${MARIVEL_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Jobs for the build: the cores there are, at most 8.
build_jobs() {
  local cores
  cores=$(nproc 2>/dev/null || echo 2)
  echo $((cores > 8 ? 8 : cores))
}

# configure_and_build PRESET: scripts/run and scripts/test build with the same flags, so that
# switching between them rebuilds nothing. Warnings fail the build: these scripts build only
# with Debian 12's compiler, on which the tests keep the code free of them.
configure_and_build() {
  local preset=$1
  cmake --preset "$preset" -S "$MARIVEL_ROOT" -DMARIVEL_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$(build_jobs)"
}
