#!/usr/bin/env bash
# Installs, from Debian 12 packages, everything needed to build, run and test Morvalen.
# Does nothing when every package is already present.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config git
      qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6sql6-sqlite libqt6svg6 qt6-translations-l10n
      libsqlite3-dev sqlite3
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      libswe-dev swe-basic-data
      fonts-symbola fonts-noto-core fonts-dejavu-core
      xvfb xauth libxtst6 poppler-utils clang-format tzdata chromium)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
