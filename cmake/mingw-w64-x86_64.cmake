# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers, the
# posix-threads flavour (std::thread and friends over winpthreads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LANZHOU_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LANZHOU_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LANZHOU_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LANZHOU_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LANZHOU_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: libstdc++, libgcc and winpthread go in statically, so
# nothing but Windows' own DLLs is needed at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A release build ships without its symbol table (half the file's size).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
