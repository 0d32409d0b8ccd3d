# Writes a program's resource script with its writer and compiles it with the cross toolchain's
# resource compiler, as the native Windows build does.
#   cmake -DWRITER=<writer> -DNAME=<name> -DWINDRES=<windres> -DDIR=<folder> -P compile_with_windres.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${WRITER}" "${DIR}" "${NAME}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${WRITER} failed: ${rc}")
endif()
execute_process(COMMAND "${WINDRES}" -I "${DIR}" -i "${DIR}/${NAME}.rc" -o "${DIR}/${NAME}.res"
                        -O res
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${WINDRES} refused ${NAME}.rc: ${err}")
endif()
file(SIZE "${DIR}/${NAME}.res" size)
if(size LESS 1000)
    message(FATAL_ERROR "${NAME}.res holds only ${size} bytes")
endif()
