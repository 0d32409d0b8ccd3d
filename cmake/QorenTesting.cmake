# How tests join CTest. Every test is named "<area>.<test>" after its folder under tests/ and
# carries exactly one of these labels, which say what it needs to run:
#   unit  no window system at all: the cores and the framework's non-window part;
#   gui   the stand-ins on Qt's offscreen platform, in-process;
#   xvfb  a private X server, compositor or accessibility bus that the test starts itself;
#   fuzz  the clang build of the fuzz targets (fuzzers/) and their short runs;
#   package  the packages of scripts/package (build/packages/), root for a fresh Debian system
#         in a chroot, and Wine for the installer.
# So `ctest -L unit` is the quick check while working, and `ctest -L gui`, `ctest -L xvfb` or
# plain `ctest` the fuller ones. A unit test (tests/check_labels.cmake) fails when a test has
# none of the labels or more than one.
include_guard(GLOBAL)
include(GoogleTest)

# The environment and time limit of one kind of test. In-process tests run on the offscreen
# platform whatever display the caller has; the toolkit's own allocations that live until exit
# are not leaks of ours, so leak checking is off wherever the toolkit runs.
# A TIMEOUT given by the caller replaces the kind's.
function(_qoren_test_kind_properties kind timeout out_properties)
    if(kind STREQUAL "unit")
        set(default_timeout 60)
        set(properties)
    elseif(kind STREQUAL "gui")
        set(default_timeout 120)
        set(properties
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
    elseif(kind STREQUAL "xvfb")
        set(default_timeout 180)
        set(properties ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
    elseif(kind STREQUAL "fuzz")
        set(default_timeout 120)
        set(properties)
    elseif(kind STREQUAL "package")
        # A package test that cannot run here (no root for the chroot) says so and exits 77.
        set(default_timeout 900)
        set(properties SKIP_RETURN_CODE 77)
    else()
        message(FATAL_ERROR "test kind must be unit, gui, xvfb, fuzz or package, not '${kind}'")
    endif()
    if(NOT timeout)
        set(timeout ${default_timeout})
    endif()
    set(${out_properties} LABELS ${kind} TIMEOUT ${timeout} ${properties} PARENT_SCOPE)
endfunction()

# qoren_add_gtests(<target> AREA <area> KIND <unit|gui|xvfb> [TIMEOUT <seconds>]
#                  [DISCOVERY_MODE POST_BUILD|PRE_TEST] [NO_PRETTY_VALUES]
#                  [ENVIRONMENT <VAR=value>])
#   Registers every GoogleTest case of <target> as "<area>.<suite>.<case>" with the label,
#   environment and time limit of its kind; TIMEOUT replaces the kind's limit; ENVIRONMENT sets
#   one more variable (not with KIND gui, which sets the environment itself).
function(qoren_add_gtests target)
    cmake_parse_arguments(ARG "NO_PRETTY_VALUES" "AREA;KIND;TIMEOUT;DISCOVERY_MODE;ENVIRONMENT" ""
                          ${ARGN})
    if(NOT ARG_AREA OR NOT ARG_KIND OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "qoren_add_gtests(${target} AREA <area> KIND <kind> ...): "
                            "unexpected '${ARG_UNPARSED_ARGUMENTS}'")
    endif()
    _qoren_test_kind_properties("${ARG_KIND}" "${ARG_TIMEOUT}" properties)
    if(ARG_ENVIRONMENT)
        if(ARG_KIND STREQUAL "gui")
            message(FATAL_ERROR "qoren_add_gtests(${target}): ENVIRONMENT is not for KIND gui")
        endif()
        list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    set(options)
    if(ARG_DISCOVERY_MODE)
        list(APPEND options DISCOVERY_MODE ${ARG_DISCOVERY_MODE})
    endif()
    if(ARG_NO_PRETTY_VALUES)
        list(APPEND options NO_PRETTY_VALUES)
    endif()
    # Listing the cases runs a sanitized binary, which a busy machine can hold up for seconds.
    gtest_discover_tests(${target} TEST_PREFIX "${ARG_AREA}." DISCOVERY_TIMEOUT 60 ${options}
        PROPERTIES ${properties})
endfunction()

# qoren_add_test(NAME <name> AREA <area> KIND <unit|gui|xvfb> COMMAND <command>...
#                [TIMEOUT <seconds>])
#   One test that is not a GoogleTest case, named "<area>.<name>".
function(qoren_add_test)
    cmake_parse_arguments(ARG "" "NAME;AREA;KIND;TIMEOUT" "COMMAND" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_AREA OR NOT ARG_KIND OR NOT ARG_COMMAND)
        message(FATAL_ERROR "qoren_add_test: NAME, AREA, KIND and COMMAND are required")
    endif()
    _qoren_test_kind_properties("${ARG_KIND}" "${ARG_TIMEOUT}" properties)
    add_test(NAME ${ARG_AREA}.${ARG_NAME} COMMAND ${ARG_COMMAND})
    set_tests_properties(${ARG_AREA}.${ARG_NAME} PROPERTIES ${properties})
endfunction()
