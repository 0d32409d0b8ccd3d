# meravin_version: the generated header meravin_version.h, which carries the top-level project's
# VERSION to the version records of both programs' resources.
include_guard(GLOBAL)

if(PROJECT_VERSION_PATCH GREATER 999)
    message(FATAL_ERROR "The version records write the patch level in three digits")
endif()
string(LENGTH "${PROJECT_VERSION_PATCH}" _patch_digits)
math(EXPR _pad "3 - ${_patch_digits}")
string(REPEAT "0" ${_pad} _zeros)
set(MERAVIN_VERSION_RECORD_TEXT
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${_zeros}${PROJECT_VERSION_PATCH}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/meravin_version.h.in
               ${PROJECT_BINARY_DIR}/generated/meravin_version.h @ONLY)
add_library(meravin_version INTERFACE)
add_library(Meravin::version ALIAS meravin_version)
target_include_directories(meravin_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
