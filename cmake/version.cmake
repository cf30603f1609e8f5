# BRIXEL_VERSION_NAME and BRIXEL_VERSION_CODE from version.properties, the file the Android build
# reads too; the build configures again when it changes.
set(version_file "${CMAKE_SOURCE_DIR}/version.properties")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${version_file}")
file(STRINGS "${version_file}" version_lines REGEX "^version(Name|Code)=")
string(REGEX MATCH "versionName=([^;]+)" _ "${version_lines}")
set(BRIXEL_VERSION_NAME "${CMAKE_MATCH_1}")
string(REGEX MATCH "versionCode=([0-9]+)" _ "${version_lines}")
set(BRIXEL_VERSION_CODE "${CMAKE_MATCH_1}")
if(BRIXEL_VERSION_NAME STREQUAL "" OR BRIXEL_VERSION_CODE STREQUAL "")
  message(FATAL_ERROR "${version_file} needs a versionName=... and a versionCode=<number> line.")
endif()
