# 32-bit ARM (armhf, the ABI of 32-bit ARM phones): Debian's arm-linux-gnueabihf cross compiler.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(BRIXEL_TRIPLET arm-linux-gnueabihf)
set(BRIXEL_DEBIAN_ARCH armhf)
set(BRIXEL_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux_multiarch.cmake)
