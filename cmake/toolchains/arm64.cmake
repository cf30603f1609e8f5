# 64-bit ARM (arm64): Debian's aarch64-linux-gnu cross compiler.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BRIXEL_TRIPLET aarch64-linux-gnu)
set(BRIXEL_DEBIAN_ARCH arm64)
set(BRIXEL_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_multiarch.cmake)
