#!/usr/bin/env bash
# The main job: installs what is missing, builds, and opens the Kombrix wizard.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/apps/kombrix/kombrix "$@"
