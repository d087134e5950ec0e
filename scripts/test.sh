#!/usr/bin/env bash
# The test command: installs what is missing, builds, starts a private Firebird server on 127.0.0.1 for
# the tests of the network path, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# shellcheck source=/dev/null
source scripts/fbserver.sh
fbserver_start
trap fbserver_stop EXIT
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
