# Fails when a test of the build tree in BUILD_DIR has none of the labels unit, gui, xvfb, fuzz and package, or
# more than one of them: such a test would be left out of, or run twice by, the runs by label.
# Usage: cmake -DCTEST=<ctest> -DBUILD_DIR=<build tree> -P check_labels.cmake

function(count_tests out)
    execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N ${ARGN}
        OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT listing MATCHES "Total Tests: ([0-9]+)")
        message(FATAL_ERROR "ctest -N ${ARGN} failed:\n${listing}")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

count_tests(all)
count_tests(labelled -L "^(unit|gui|xvfb|fuzz|package)$")
set(sum 0)
foreach(kind unit gui xvfb fuzz package)
    count_tests(n -L "^${kind}$")
    math(EXPR sum "${sum} + ${n}")
endforeach()

if(NOT labelled EQUAL all)
    execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N -LE "^(unit|gui|xvfb|fuzz|package)$"
        OUTPUT_VARIABLE unlabelled)
    message(FATAL_ERROR "tests without a label unit, gui, xvfb, fuzz or package:\n${unlabelled}")
endif()
if(NOT sum EQUAL all)
    message(FATAL_ERROR "${all} tests carry ${sum} of the labels unit, gui, xvfb, fuzz and package: "
                        "some carry more than one")
endif()
message(STATUS "${all} tests, each labelled unit, gui, xvfb, fuzz or package")
