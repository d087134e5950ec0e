#!/usr/bin/env bash
# Shows the Kombrix wizard on a virtual X display and saves a picture of each of its six pages and of
# the merge log (wizard-page-0.png to wizard-page-5.png, merge-log.png) into the folder given,
# build/screenshots by default.
# BUILD_DIR names the build folder to use (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-$build/screenshots}
cmake --build "$build" --target wizard_screenshots >/dev/null
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$build/tests/wizard/wizard_screenshots" "$out"
echo "$out"
