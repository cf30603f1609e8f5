#!/usr/bin/env bash
# android/build-apk where things are missing: it must name each one, build nothing and fail.
#   build_apk_test.sh PATH_TO_BUILD_APK
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run NAME EXPECTED_STATUS [VAR=value...] -- [ARGS...]: runs the script in an environment holding
# only the given variables; its output is kept in $out.
run() {
  name=$1 expected=$2
  shift 2
  local env=(HOME="$work/home")
  while (($#)) && [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  out=$(env -i "${env[@]}" /bin/bash "$script" "$@" 2>&1)
  status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL [$name]: exit status $status, expected $expected"; failures=$((failures + 1))
  fi
}
says() {
  if ! grep -qF -- "$1" <<<"$out"; then echo "FAIL [$name]: does not say: $1"; failures=$((failures + 1)); fi
}
never_says() {
  if grep -qF -- "$1" <<<"$out"; then echo "FAIL [$name]: says: $1"; failures=$((failures + 1)); fi
}
show_on_failure() { ((failures == $1)) || printf '%s\n--- output of [%s] ---\n%s\n' "" "$name" "$out"; }

# Nothing set at all.
before=$failures
run "empty environment" 1 --
for item in "missing: the Android SDK (ANDROID_HOME or ANDROID_SDK_ROOT)" "missing: Android SDK platform 35" \
  'sdkmanager "platforms;android-35"' "missing: Android SDK build-tools 35.0.0" "missing: an Android NDK r27 or newer" \
  "missing: SDL2 2.26 source (BRIXEL_SDL2_DIR)" "missing: SDL2_mixer 2.6 source (BRIXEL_SDL2_MIXER_DIR)" \
  "missing: SDL2_ttf 2.20 source (BRIXEL_SDL2_TTF_DIR)" "missing: SDL2_image 2.6 source (BRIXEL_SDL2_IMAGE_DIR)" \
  "missing: the SQLite amalgamation (BRIXEL_SQLITE_DIR)" "missing: nlohmann-json 3 headers (BRIXEL_NLOHMANN_JSON_DIR)" \
  "missing: tweeny headers (BRIXEL_TWEENY_DIR)" "    for: " "    get: " "nothing was built"; do
  says "$item"
done
never_says "release signing"
show_on_failure "$before"

before=$failures
run "release without signing settings" 1 -- --release
for variable in BRIXEL_KEYSTORE_FILE BRIXEL_KEYSTORE_PASSWORD BRIXEL_KEY_ALIAS BRIXEL_KEY_PASSWORD; do
  says "missing: release signing: $variable (or BRIXEL_KEYSTORE_PROPERTIES)"
done
show_on_failure "$before"

# A Java too old for the Android Gradle plugin.
mkdir -p "$work/jdk11/bin"
cat >"$work/jdk11/bin/java" <<'JAVA'
#!/bin/sh
echo 'openjdk version "11.0.22" 2024-01-16' >&2
JAVA
chmod +x "$work/jdk11/bin/java"
before=$failures
run "old Java" 1 JAVA_HOME="$work/jdk11" --
says "missing: a JDK 17 (17 to 21; JAVA_HOME or java on PATH): $work/jdk11/bin/java is Java 11"
show_on_failure "$before"

# An SDK with its platform but without build-tools, and an NDK too old.
sdk=$work/sdk
mkdir -p "$sdk/platforms/android-35" "$sdk/ndk/25.2.9519653"
touch "$sdk/platforms/android-35/android.jar"
echo "Pkg.Revision = 25.2.9519653" >"$sdk/ndk/25.2.9519653/source.properties"
before=$failures
run "partial SDK, old NDK" 1 ANDROID_SDK_ROOT="$sdk" --
says "missing: Android SDK build-tools 35.0.0"
says "is 25.2.9519653"
never_says "missing: Android SDK platform"
never_says "missing: the Android SDK ("
show_on_failure "$before"

# Sources of the wrong kind: SDL of another version, SDL without its Java classes, SDL_ttf
# without FreeType, a keystore.properties lacking a key and naming a store that is not there.
src=$work/src
mkdir -p "$src/sdl-2.28/include" "$src/sdl-2.26/include" "$src/ttf/external/freetype" "$src/json/single_include/nlohmann"
printf '#define SDL_MAJOR_VERSION   2\n#define SDL_MINOR_VERSION   28\n' >"$src/sdl-2.28/include/SDL_version.h"
printf '#define SDL_MAJOR_VERSION   2\n#define SDL_MINOR_VERSION   26\n' >"$src/sdl-2.26/include/SDL_version.h"
printf '#define SDL_TTF_MAJOR_VERSION   2\n#define SDL_TTF_MINOR_VERSION   20\n' >"$src/ttf/SDL_ttf.h"
touch "$src/sdl-2.28/CMakeLists.txt" "$src/sdl-2.26/CMakeLists.txt" "$src/ttf/CMakeLists.txt" "$src/json/single_include/nlohmann/json.hpp"
printf 'storeFile=release.jks\nstorePassword=x\nkeyAlias=brixel\n' >"$work/keystore.properties"
before=$failures
run "wrong versions and incomplete signing" 1 BRIXEL_SDL2_DIR="$src/sdl-2.28" BRIXEL_SDL2_TTF_DIR="$src/ttf" \
  BRIXEL_SDL2_MIXER_DIR="$src/nothing-here" BRIXEL_NLOHMANN_JSON_DIR="$src/json" \
  BRIXEL_KEYSTORE_PROPERTIES="$work/keystore.properties" -- --release
says "SDL2 2.26 source: BRIXEL_SDL2_DIR=$src/sdl-2.28 is SDL2 2.28"
says "SDL2_mixer 2.6 source: BRIXEL_SDL2_MIXER_DIR=$src/nothing-here holds no SDL2_mixer source release"
says "FreeType inside SDL2_ttf"
never_says "SDL2_ttf 2.20 source"
never_says "nlohmann-json"
says "release signing: keyPassword in $work/keystore.properties"
says "release signing: the key store $work/release.jks"
never_says "storePassword in"
show_on_failure "$before"

before=$failures
run "SDL without its Java classes" 1 BRIXEL_SDL2_DIR="$src/sdl-2.26" --
says "missing: SDL's Java classes"
never_says "SDL2 2.26 source"
show_on_failure "$before"

before=$failures
run "unknown argument" 2 -- --debug
says "unknown argument '--debug'"
show_on_failure "$before"

((failures == 0)) && echo "build-apk: every case passed"
exit $((failures > 0))
