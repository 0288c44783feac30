# The browser build's toolchain (the web preset): Debian's emscripten, and as
# the place to find libraries the ones scripts/web.sh builds from Debian's
# sources, in $LANEHOLD_WEB_DEPS or else this tree's build/web-deps.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{LANEHOLD_WEB_DEPS})
  set(LANEHOLD_WEB_SYSROOT $ENV{LANEHOLD_WEB_DEPS}/sysroot)
else()
  get_filename_component(LANEHOLD_WEB_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/sysroot ABSOLUTE)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${LANEHOLD_WEB_SYSROOT})
list(APPEND CMAKE_PREFIX_PATH ${LANEHOLD_WEB_SYSROOT})
# pkg-config (SDL2) reads the browser's libraries only, never the machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${LANEHOLD_WEB_SYSROOT}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
