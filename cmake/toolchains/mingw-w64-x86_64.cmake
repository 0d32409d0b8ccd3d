# Cross build for Windows (x86_64) with the mingw-w64 toolchain (Debian: g++-mingw-w64-x86-64).
#     cmake -S . -B build/windows-x86_64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# scripts/build-windows does this for both architectures.
set(MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
