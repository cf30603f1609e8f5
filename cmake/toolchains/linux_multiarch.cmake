# Shared by the ARM toolchain files: Debian's cross compiler for BRIXEL_TRIPLET, the libraries of
# Debian's multiarch packages of that architecture, and qemu-user to run what is built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BRIXEL_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BRIXEL_TRIPLET}-g++)

# Multiarch: the target's headers and libraries live beside the host's under /usr, in
# /usr/include/<triplet> and /usr/lib/<triplet>; the cross compiler searches those itself.
set(CMAKE_LIBRARY_ARCHITECTURE ${BRIXEL_TRIPLET})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BRIXEL_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Programs (javac, code generators) are the host's; libraries and headers the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The target's JDK: its jni.h and libjvm.so. Bytecode is portable, so javac stays the host's.
set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-${BRIXEL_DEBIAN_ARCH})

# Without -L: qemu-user then loads the target's ld.so and libc of the multiarch packages
# (libc6:<arch>); the cross toolchain's own sysroot would mix in a second libc.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRIXEL_QEMU})

# GCC notes that std::map iterators are passed differently than before GCC 7.1: only a concern
# when mixing objects built by such old compilers, which this build never does.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
