#!/usr/bin/env bash
# Builds the Debian package of Kombrix and KalmorViewer and prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >&2
(cd build && cpack -G DEB >&2)
realpath build/kombrix_*_amd64.deb
