# The libraries of an Android build, from source folders named at build time (the Gradle build
# passes them; see android/build-apk): SDL2 2.26 and its satellites as subprojects, SQLite from
# its amalgamation, nlohmann-json and tweeny as headers. Each ends up as the target the desktop
# build finds among Debian's packages, so the rest of the build does not tell them apart.
#   BRIXEL_SDL2_DIR         SDL2 2.26 source release
#   BRIXEL_SDL2_MIXER_DIR   SDL2_mixer 2.6, BRIXEL_SDL2_TTF_DIR SDL2_ttf 2.20, BRIXEL_SDL2_IMAGE_DIR SDL2_image 2.6
#   BRIXEL_SQLITE_DIR       the SQLite amalgamation (sqlite3.c, sqlite3.h)
#   BRIXEL_NLOHMANN_JSON_DIR, BRIXEL_TWEENY_DIR   the header-only libraries' source folders
# Each is a CMake variable or else an environment variable of the same name.
enable_language(C)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Android 15 devices may use 16 KB memory pages; a library aligned for 4 KB ones does not load there.
add_link_options(-Wl,-z,max-page-size=16384)
# Tests and benchmarks run on the desktop and under qemu, not inside the app.
set(BRIXEL_TESTS OFF CACHE BOOL "Build the tests")
set(BRIXEL_BENCH OFF CACHE BOOL "Build the benchmarks")

find_package(Threads REQUIRED)

# Reads the folder named by `variable` and checks that `file` is in it, directly or in one of the
# subfolders given after it; `variable`_HOLDS is set to the folder that holds it. Stops with a
# message naming the setting when either is missing.
function(brixel_android_source variable file what)
  set(root "${${variable}}")
  if(root STREQUAL "")
    set(root "$ENV{${variable}}")
  endif()
  if(root STREQUAL "")
    message(FATAL_ERROR "Android build: set ${variable} to the folder of ${what} (android/build-apk says how to get it).")
  endif()
  cmake_path(SET root NORMALIZE "${root}")
  foreach(sub "" ${ARGN})
    if(EXISTS "${root}/${sub}/${file}")
      cmake_path(SET holder NORMALIZE "${root}/${sub}")
      # Kept in the cache, so the build configures again without the environment it came from.
      set(${variable} "${root}" CACHE PATH "${what}" FORCE)
      set(${variable} "${root}" PARENT_SCOPE)
      set(${variable}_HOLDS "${holder}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Android build: ${variable}=${root} does not hold ${what} (no ${file} in it).")
endfunction()

# Stops unless `header` (searched in `folder` and its include/) defines <prefix>_MAJOR_VERSION and
# <prefix>_MINOR_VERSION as the version wanted.
function(brixel_require_version folder header prefix wanted)
  set(path "${folder}/${header}")
  if(NOT EXISTS "${path}")
    set(path "${folder}/include/${header}")
  endif()
  file(STRINGS "${path}" lines REGEX "#define[ \t]+${prefix}_(MAJOR|MINOR)_VERSION[ \t]+[0-9]+")
  string(REGEX REPLACE ".*${prefix}_MAJOR_VERSION[ \t]+([0-9]+).*" "\\1" major "${lines}")
  string(REGEX REPLACE ".*${prefix}_MINOR_VERSION[ \t]+([0-9]+).*" "\\1" minor "${lines}")
  if(NOT "${major}.${minor}" STREQUAL "${wanted}")
    message(FATAL_ERROR "Android build: ${path} is version ${major}.${minor}; ${wanted} is wanted.")
  endif()
endfunction()

# Copies the header folder `name` found in `folder` into the build and sets `variable` to its
# parent, so the include path never takes in a system folder the headers may sit in.
function(brixel_private_headers variable folder name)
  set(copy "${CMAKE_BINARY_DIR}/third_party/${name}_include")
  file(REMOVE_RECURSE "${copy}")
  file(COPY "${folder}/" DESTINATION "${copy}/${name}" FILES_MATCHING PATTERN "*.h" PATTERN "*.hpp" PATTERN "*.tcc")
  set(${variable} "${copy}" PARENT_SCOPE)
endfunction()

brixel_android_source(BRIXEL_SDL2_DIR include/SDL_version.h "the SDL2 2.26 source release")
brixel_android_source(BRIXEL_SDL2_MIXER_DIR SDL_mixer.h "the SDL2_mixer 2.6 source release" include)
brixel_android_source(BRIXEL_SDL2_TTF_DIR SDL_ttf.h "the SDL2_ttf 2.20 source release" include)
brixel_android_source(BRIXEL_SDL2_IMAGE_DIR SDL_image.h "the SDL2_image 2.6 source release" include)
brixel_android_source(BRIXEL_SQLITE_DIR sqlite3.c "the SQLite amalgamation")
brixel_android_source(BRIXEL_NLOHMANN_JSON_DIR nlohmann/json.hpp "nlohmann-json" single_include include)
brixel_android_source(BRIXEL_TWEENY_DIR tweeny.h "tweeny" include tweeny include/tweeny)

# SDL's Java side comes from the same release, so the native library must be that version.
brixel_require_version("${BRIXEL_SDL2_DIR}" SDL_version.h SDL 2.26)
brixel_require_version("${BRIXEL_SDL2_MIXER_DIR}" SDL_mixer.h SDL_MIXER 2.6)
brixel_require_version("${BRIXEL_SDL2_TTF_DIR}" SDL_ttf.h SDL_TTF 2.20)
brixel_require_version("${BRIXEL_SDL2_IMAGE_DIR}" SDL_image.h SDL_IMAGE 2.6)

# SDL itself is the shared libSDL2.so that SDL's Java activity loads first; only the shared form
# is built, so the satellites link that one instead of a second, static copy.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${BRIXEL_SDL2_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2" EXCLUDE_FROM_ALL)

# The satellites go into libmain.so, with only what the game uses: sound clips and music are
# generated as raw samples (no decoder), text is plain left-to-right (no shaping), pictures are
# PNG (read and written by code built into SDL_image).
set(BUILD_SHARED_LIBS OFF)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(format CMD FLAC MOD MIDI MP3 OGG OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(format AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory("${BRIXEL_SDL2_MIXER_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2_mixer" EXCLUDE_FROM_ALL)
add_subdirectory("${BRIXEL_SDL2_TTF_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2_ttf" EXCLUDE_FROM_ALL)
add_subdirectory("${BRIXEL_SDL2_IMAGE_DIR}" "${CMAKE_BINARY_DIR}/third_party/SDL2_image" EXCLUDE_FROM_ALL)
add_library(PkgConfig::SDL2_EXTRA INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_EXTRA INTERFACE SDL2_mixer SDL2_ttf SDL2_image)

add_library(brixel_sqlite3 STATIC "${BRIXEL_SQLITE_DIR}/sqlite3.c")
target_include_directories(brixel_sqlite3 PUBLIC "${BRIXEL_SQLITE_DIR}")
# No run-time extensions, and string literals never taken for column names.
target_compile_definitions(brixel_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
# Not our code: its warnings under -Wall -Wextra would bury ours.
target_compile_options(brixel_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS brixel_sqlite3)

brixel_private_headers(nlohmann_include "${BRIXEL_NLOHMANN_JSON_DIR_HOLDS}/nlohmann" nlohmann)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${nlohmann_include}")

# The code includes <tweeny/tweeny.h>, as Debian installs it; a source tree keeps the headers
# directly in include/.
brixel_private_headers(TWEENY_INCLUDE_DIR "${BRIXEL_TWEENY_DIR_HOLDS}" tweeny)
