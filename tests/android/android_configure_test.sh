#!/usr/bin/env bash
# The Android branch of the CMake project, configured on this machine with ANDROID set and small
# stand-in source folders (the real ones and the NDK are not here): what it asks for, what it
# refuses, and what it makes of the game's target.
#   android_configure_test.sh SOURCE_DIR CMAKE
set -uo pipefail
source_dir=$1 cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$name]: $1"; failures=$((failures + 1)); }
# True when the output says the text (CMake wraps its messages across lines).
says() { tr -s ' \n' '  ' <<<"$out" | grep -qF -- "$1"; }

# Stand-ins: the version headers and one CMake target each, as the releases have.
src=$work/src
mkdir -p "$src/SDL2/include" "$src/mixer/include" "$src/ttf" "$src/image/include" "$src/sqlite" \
  "$src/json/single_include/nlohmann" "$src/tweeny/include"
version_header() { printf '#define %s_MAJOR_VERSION   %s\n#define %s_MINOR_VERSION   %s\n' "$2" "$3" "$2" "$4" >"$1"; }
version_header "$src/SDL2/include/SDL_version.h" SDL 2 26
printf 'add_library(SDL2 INTERFACE)\nadd_library(SDL2::SDL2 ALIAS SDL2)\n' >"$src/SDL2/CMakeLists.txt"
version_header "$src/mixer/include/SDL_mixer.h" SDL_MIXER 2 6
version_header "$src/ttf/SDL_ttf.h" SDL_TTF 2 20
version_header "$src/image/include/SDL_image.h" SDL_IMAGE 2 6
for lib in mixer ttf image; do printf 'add_library(SDL2_%s INTERFACE)\n' $lib >"$src/$lib/CMakeLists.txt"; done
touch "$src/sqlite/sqlite3.c" "$src/sqlite/sqlite3.h" "$src/json/single_include/nlohmann/json.hpp" \
  "$src/tweeny/include/tweeny.h" "$src/tweeny/include/tween.tcc"
all=(BRIXEL_SDL2_DIR="$src/SDL2" BRIXEL_SDL2_MIXER_DIR="$src/mixer" BRIXEL_SDL2_TTF_DIR="$src/ttf"
  BRIXEL_SDL2_IMAGE_DIR="$src/image" BRIXEL_SQLITE_DIR="$src/sqlite" BRIXEL_NLOHMANN_JSON_DIR="$src/json"
  BRIXEL_TWEENY_DIR="$src/tweeny")

# configure NAME [VAR=value...]: configures a fresh build folder with those environment variables.
configure() {
  name=$1
  shift
  build=$work/build-${name// /_}
  out=$(env "$@" "$cmake" -S "$source_dir" -B "$build" -G Ninja -DANDROID=ON 2>&1)
  status=$?
}

configure "nothing set"
[ $status != 0 ] || fail "configured without any source folder"
says "set BRIXEL_SDL2_DIR to the folder of the SDL2 2.26 source release" || fail "does not name BRIXEL_SDL2_DIR"

version_header "$src/SDL2/include/SDL_version.h" SDL 2 28
configure "another SDL" "${all[@]}"
[ $status != 0 ] || fail "configured with SDL 2.28"
says "SDL_version.h is version 2.28; 2.26 is wanted." || fail "does not say SDL is of the wrong version"
version_header "$src/SDL2/include/SDL_version.h" SDL 2 26

configure "no amalgamation" "${all[@]}" BRIXEL_SQLITE_DIR="$src/json"
[ $status != 0 ] || fail "configured without sqlite3.c"
says "BRIXEL_SQLITE_DIR=$src/json does not hold the SQLite amalgamation" || fail "does not say what the folder lacks"

configure "all there" "${all[@]}"
if [ $status != 0 ]; then
  fail "did not configure: $out"
else
  grep -q "libmain.so" "$build/build.ninja" || fail "the game is not built as libmain.so"
  grep -q "max-page-size=16384" "$build/build.ninja" || fail "libraries are not linked for 16 KB pages"
  [ -f "$build/third_party/tweeny_include/tweeny/tweeny.h" ] || fail "tweeny's headers are not under tweeny/"
  [ -f "$build/third_party/nlohmann_include/nlohmann/json.hpp" ] || fail "nlohmann-json's headers are not under nlohmann/"
  grep -q "^BRIXEL_SDL2_DIR:PATH=$src/SDL2$" "$build/CMakeCache.txt" || fail "the SDL folder is not kept for the next configure"
  # A second configure without the environment, as a build started later does.
  "$cmake" "$build" >/dev/null 2>&1 || fail "does not configure again without the environment"
fi

((failures == 0)) && echo "android branch: every case passed"
exit $((failures > 0))
