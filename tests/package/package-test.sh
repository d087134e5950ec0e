#!/usr/bin/env bash
# Builds the package from the build folder's installation, checks it with lintian, desktop-file-validate,
# appstreamcli and systemd-analyze, runs the installed programs from an unpacked copy and checks that the
# desktop opens an exchange file with KalmorViewer.
# Usage: package-test.sh BUILD_DIR VIEWER_FUZZ_SEEDS
set -euo pipefail
build=$1
seeds=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
step() { echo "== $*"; }

step "cpack"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/pkg/kombrix_*_amd64.deb)
[[ $(dpkg-deb -f "$deb" Depends) == *libfbclient2* ]] || { echo "no dependency on the Firebird client"; exit 1; }

step "lintian"
lintian --fail-on error "$deb"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

step "desktop entries and metainfo"
desktop-file-validate "$share"/applications/*.desktop
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml

step "systemd units"
# systemd-analyze checks ExecStart against the file system: point it at the unpacked program.
mkdir -p "$tmp/units"
for unit in "$root"/usr/lib/systemd/system/*; do
  sed "s|/usr/bin/kombrix|$root/usr/bin/kombrix|" "$unit" >"$tmp/units/$(basename "$unit")"
done
(cd "$tmp/units" && SYSTEMD_LOG_LEVEL=warning systemd-analyze verify --man=no \
   kombrix-sehrani@kalmor.service kombrix-sehrani@kalmor.timer 2>&1 | tee "$tmp/verify.log")
# Only the missing environment file of an instance nobody configured may be reported.
if grep -v 'sehrani-kalmor.conf' "$tmp/verify.log" | grep -q .; then exit 1; fi

step "manual pages"
for page in "$share"/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done

step "installed programs"
bin=$root/usr/bin
[[ $("$bin/kombrix" --help) == *--batch* ]]
"$bin/kombrix-vzorova-praxe" --out "$tmp/vzorek" --sources 2 --scale 1 --seed 5 >/dev/null
(cd "$tmp" && "$bin/kombrix" --batch --program-dir "$tmp/vzorek" --sources "$(cat "$tmp/vzorek/Zdroje.txt")" \
   --groups all --report "$tmp/zprava.json" 2>"$tmp/batch.log") || { tail -5 "$tmp/batch.log"; exit 1; }
grep -q '"exitStatus": 0' "$tmp/zprava.json"
grep -q '"completion": "done"' "$tmp/zprava.json"
"$seeds" "$tmp/seeds" >/dev/null
"$bin/kalmorviewer" --export "$tmp/seeds/kxd_reader" >"$tmp/export.json"
grep -q 'Dvořák' "$tmp/export.json"

step "file type"
# A desktop with only this package's data: a .kxd file is application/x-kalmor-kxd, opened by KalmorViewer.
data=$tmp/xdg
mkdir -p "$data/mime/packages" "$data/applications"
cp "$share"/mime/packages/*.xml "$data/mime/packages/"
cp "$share"/applications/*.desktop "$data/applications/"
# GIO offers only handlers whose program it finds on the PATH.
export XDG_DATA_HOME=$data XDG_DATA_DIRS=$data:/usr/share XDG_CONFIG_HOME=$tmp/config PATH=$bin:$PATH
update-mime-database "$data/mime"
update-desktop-database "$data/applications"
seed=$(ls "$tmp"/seeds/kxd_reader/* | head -n 1)
cp "$seed" "$tmp/pacient.kxd"
type=$(gio info -a standard::content-type "$tmp/pacient.kxd" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-kalmor-kxd ] || { echo "content type: $type"; exit 1; }
[[ $(gio mime application/x-kalmor-kxd) == *cz.oxlund.kalmorviewer.desktop* ]]
echo "package test passed"
