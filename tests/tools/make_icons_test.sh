#!/usr/bin/env bash
# make-icons writes every launcher icon file into the res folder it is given.
#   make_icons_test.sh [EMULATOR...] PATH_TO_MAKE_ICONS
set -uo pipefail
res=$(mktemp -d)
trap 'rm -rf "$res"' EXIT
"$@" "$res/res" || { echo "FAIL: make-icons exited with $?"; exit 1; }
failures=0
for density in mdpi hdpi xhdpi xxhdpi xxxhdpi; do
  for name in ic_launcher ic_launcher_round ic_launcher_foreground ic_launcher_background ic_launcher_monochrome; do
    file=$res/res/mipmap-$density/$name.png
    if [ "$(head -c 8 "$file" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
      echo "FAIL: $file is not a PNG"; failures=$((failures + 1))
    fi
  done
done
"$@" >/dev/null 2>&1
[ $? = 2 ] || { echo "FAIL: without a folder make-icons must exit with 2"; failures=$((failures + 1)); }
exit $((failures > 0))
