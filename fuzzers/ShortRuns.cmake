# Included by the test build: builds the fuzz targets with clang through the ./fuzz script (in
# <test build>/fuzz, a build of its own) and runs each for a few seconds from its committed
# seeds, keeping no corpus. A property that fails, or a sanitizer report, fails the test; the
# input is saved in <test build>/fuzz/findings.
find_program(QOREN_CLANGXX clang++)
if(NOT QOREN_CLANGXX)
    message(STATUS "clang++ not found: the short fuzz runs are not part of the tests")
    return()
endif()

set(_fuzz_build ${CMAKE_BINARY_DIR}/fuzz)
# A first build compiles the fuzz targets and the code they are about once more, with clang.
qoren_add_test(NAME build AREA fuzz KIND fuzz TIMEOUT 1500
    COMMAND ${PROJECT_SOURCE_DIR}/fuzz --build-only --build-dir ${_fuzz_build})
set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP fuzz_targets)

set(_fuzz_targets rpn_tokens profile help_text read_double)
foreach(_target IN LISTS _fuzz_targets)
    qoren_add_test(NAME ${_target} AREA fuzz KIND fuzz
        COMMAND ${PROJECT_SOURCE_DIR}/fuzz --no-build --scratch --build-dir ${_fuzz_build}
                3 ${_target})
    set_tests_properties(fuzz.${_target} PROPERTIES FIXTURES_REQUIRED fuzz_targets)
endforeach()
