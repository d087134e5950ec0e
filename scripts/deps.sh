#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when they are missing.
set -euo pipefail
pkgs=(build-essential cmake pkg-config clang libclang-rt-14-dev
      qt6-base-dev qt6-base-dev-tools libqt6svg6 fonts-dejavu-core
      firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
      libzip-dev zlib1g-dev libinih-dev libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth x11-apps zip unzip
      lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin systemd man-db)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # The server package must not start a daemon of its own on install: the tests start theirs.
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
