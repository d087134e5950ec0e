#!/usr/bin/env bash
# The main job: installs what is missing, builds, and opens the Kombrix wizard. Without arguments it
# works on a sample practice (a main database and two source computers, made once in work/vzorek) with
# the sources filled in; with arguments they go to kombrix as they are (--program-dir DIR names the
# folder with your own Kombrix.ini, --sources "id|path;id|path" fills the sources grid).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
args=("$@")
if [ ${#args[@]} -eq 0 ]; then
  sample=${KOMBRIX_WORK:-$PWD/work}/vzorek
  if [ ! -f "$sample/Kombrix.ini" ]; then
    echo "Vytvářím vzorová data v $sample ..."
    build/tools/sample/kalmor-sample --out "$sample" --sources 2 --scale 1 --seed 1
  fi
  args=(--program-dir "$sample" --sources "$(cat "$sample/Zdroje.txt")")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Žádný displej: průvodce běží na virtuálním displeji (xvfb-run)." >&2
  exec xvfb-run -a build/apps/kombrix/kombrix "${args[@]}"
fi
exec build/apps/kombrix/kombrix "${args[@]}"
