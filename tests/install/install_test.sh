#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed game from another folder,
# as a player's machine would: it finds its levels beside itself and plays a short match
# headless. A copy of the program without its assets says where it looked. Lints the
# desktop entry and the AppStream file where Debian's checkers are installed.
#   tests/install/install_test.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail
cmake=$1 build=$2 app_id=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix elsewhere=$scratch/elsewhere
mkdir -p "$elsewhere"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for file in bin/conquista share/conquista/levels/01-andalucia.json \
  share/conquista/levels/10-mundial.json \
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
  share/icons/hicolor/64x64/apps/"$app_id".png share/icons/hicolor/512x512/apps/"$app_id".png \
  share/doc/conquista/LICENSE share/doc/conquista/THIRD_PARTY.md \
  share/doc/conquista/CHANGELOG.md; do
  [[ -s "$prefix/$file" ]] || fail "not installed: $file"
done
[[ -x "$prefix/bin/conquista" ]] || { echo "FAIL: no program installed" >&2; exit 1; }
grep -qx "Exec=conquista" "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not start conquista"
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry's icon is not the installed $app_id.png"

# From another folder, with nothing pointing at the source tree.
cd "$elsewhere"
unset CONQUISTA_ASSETS_DIR
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config
export XDG_STATE_HOME=$scratch/home/state CONQUISTA_DATA_DIR=$scratch/data
checked=$("$prefix/bin/conquista" --check-levels 2>&1) || fail "--check-levels: $checked"
[[ "$checked" == *"checked 10 level files: 0 errors"* ]] ||
  fail "--check-levels did not check the installed levels: $checked"
result=$("$prefix/bin/conquista" --headless --start Andalucía --autoplay --rate 10 \
  --max-minutes 1 2>&1) || fail "the autoplayed match: $result"
[[ "$result" == *'"level":"Andalucía"'*'"result":'* ]] ||
  fail "the autoplayed match printed no result: $result"

mkdir -p copy/bin
cp "$prefix/bin/conquista" copy/bin/
if lost=$(copy/bin/conquista --check-levels 2>&1); then
  fail "a copy without its assets checked levels: $lost"
fi
here=$(pwd -P)  # as the program sees its own path, links resolved
[[ "$lost" == *"looked in $here/copy/share/conquista/levels and $here/copy/bin/assets/levels"* ]] ||
  fail "a copy without its assets does not say where it looked: $lost"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed (desktop-file-utils): the desktop entry is not linted"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli validate"
else
  echo "appstreamcli not installed (appstream): the AppStream file is not linted"
fi
exit $((failures > 0))
