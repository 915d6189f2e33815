# Builds Sortie as 64-bit Windows programs with Debian's mingw-w64, and runs
# the test programs through wine:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# With SORTIE_QT_PREFIX naming a Qt for Windows (scripts/build-windows-qt
# builds one), the window and its tests are built too, with the build
# machine's own Qt tools (moc, rcc, lrelease). scripts/build-windows does all
# of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SORTIE_MINGW_TRIPLE x86_64-w64-mingw32)
set(SORTIE_MINGW_ROOT /usr/${SORTIE_MINGW_TRIPLE})

# The -posix compilers: with the win32 thread model g++ 12 has no std::thread,
# std::mutex or std::jthread.
set(CMAKE_C_COMPILER ${SORTIE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORTIE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SORTIE_MINGW_TRIPLE}-windres)

# One .exe and nothing beside it: libstdc++, libgcc and winpthreads are linked
# in (without -static the program wants libwinpthread-1.dll).
# Each function and datum in a section of its own, so that the link keeps
# only what a program uses (most of a static Qt is not).
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
# FindZLIB takes the import library libz.dll.a first, which wants zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

# CLI11 and stb are header-only packages of the build machine, but their
# headers sit in /usr/include next to Linux headers that must not reach a
# Windows build (and CLI11's package file points at all of /usr/include). A
# folder of links to just their own folders is searched in place of /usr.
set(_sortie_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(_dir include/CLI include/stb share/cmake/CLI11)
  if(EXISTS /usr/${_dir} AND NOT EXISTS ${_sortie_host_headers}/usr/${_dir})
    get_filename_component(_parent ${_sortie_host_headers}/usr/${_dir} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    file(CREATE_LINK /usr/${_dir} ${_sortie_host_headers}/usr/${_dir} SYMBOLIC)
  endif()
endforeach()

# Libraries, headers and packages come from the Windows root (and the links
# above) only; programs run at build time are the build machine's.
set(CMAKE_FIND_ROOT_PATH ${SORTIE_MINGW_ROOT} ${_sortie_host_headers})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The Qt for Windows, searched as a root of its own, and the build machine's
# Qt, whose tools the build runs: named here rather than through the
# toolchain file that Qt writes, which holds the path of the folder Qt was
# built in.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORTIE_QT_PREFIX SORTIE_QT_HOST_PATH)
if(SORTIE_QT_PREFIX)
  if(NOT SORTIE_QT_HOST_PATH)
    set(SORTIE_QT_HOST_PATH /usr)
  endif()
  set(QT_HOST_PATH ${SORTIE_QT_HOST_PATH})
  # Qt's own guess, <host>/lib/cmake, misses Debian's multiarch folder.
  set(_sortie_host_cmake ${QT_HOST_PATH}/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
  if(NOT EXISTS ${_sortie_host_cmake}/Qt6HostInfo)
    set(_sortie_host_cmake ${QT_HOST_PATH}/lib/cmake)
  endif()
  set(QT_HOST_PATH_CMAKE_DIR ${_sortie_host_cmake})
  list(PREPEND CMAKE_FIND_ROOT_PATH ${SORTIE_QT_PREFIX})
  list(PREPEND CMAKE_PREFIX_PATH ${SORTIE_QT_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs (and gtest_discover_tests) run through wine, in a wine prefix
# of the build folder's own so that nothing of ~/.wine is used or changed.
# WINEDEBUG=-all keeps wine's own messages out of the tests' output;
# the overrides skip the .NET and HTML engine installs when the prefix is made.
find_program(SORTIE_WINE wine NO_CMAKE_FIND_ROOT_PATH)
if(SORTIE_WINE)
  set(SORTIE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix
      CACHE PATH "Wine prefix that the test programs run in")
  set(CMAKE_CROSSCOMPILING_EMULATOR
      /usr/bin/env WINEPREFIX=${SORTIE_WINE_PREFIX} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= ${SORTIE_WINE})
endif()
