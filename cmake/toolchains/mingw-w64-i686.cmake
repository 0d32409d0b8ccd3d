# Cross build for Windows (i686) with the mingw-w64 toolchain (Debian: g++-mingw-w64-i686).
#     cmake -S . -B build/windows-i686 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-i686.cmake
# scripts/build-windows does this for both architectures.
set(MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
