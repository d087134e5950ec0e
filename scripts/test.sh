#!/usr/bin/env bash
# The test command: installs what is missing, builds, starts a private Firebird server on 127.0.0.1 for
# the tests of the network path, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The embedded engines of the tests (and the private server) keep their shared lock tables in a folder of
# this run's own: a process killed inside the engine elsewhere on this machine may have left a lock with a
# dead owner in the common folder, and every engine using that folder would wait on it for ever. (The
# tests that kill a program give it a folder of its own for the same reason.)
FIREBIRD_LOCK=$(mktemp -d /tmp/kombrix-fblock.XXXXXX)
export FIREBIRD_LOCK
# shellcheck source=/dev/null
source scripts/fbserver.sh
fbserver_start
trap 'fbserver_stop; rm -rf "$FIREBIRD_LOCK"' EXIT
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
