# qoren_windows_resources(<target> <writer> <name> [ICONS <id>=<file.ico>...])
#
# Native Windows build: runs the host-built resource-script writer <writer> (from
# QOREN_RCSCRIPT_DIR) to write <name>.rc and the bitmaps and icons it names into the build
# folder, and compiles that script into <target>. ICONS gives icons their images from an icon
# file of all the sizes Windows shows instead of the table's one image.
function(qoren_windows_resources target writer name)
    cmake_parse_arguments(ARG "" "" "ICONS" ${ARGN})
    set(icon_options "")
    set(icon_files "")
    foreach(icon IN LISTS ARG_ICONS)
        string(REGEX REPLACE "^[0-9]+=" "" file "${icon}")
        list(APPEND icon_options --icon "${icon}")
        list(APPEND icon_files "${file}")
    endforeach()
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/rc")
    set(tool "${QOREN_RCSCRIPT_DIR}/${writer}")
    if(NOT EXISTS "${tool}")
        message(FATAL_ERROR "${tool} does not exist: build the host tools first (scripts/build-windows)")
    endif()
    add_custom_command(
        OUTPUT "${dir}/${name}.rc"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
        COMMAND "${tool}" "${dir}" "${name}" ${icon_options}
        DEPENDS "${tool}" ${icon_files}
        COMMENT "Writing the resource script ${name}.rc"
        VERBATIM)
    target_sources(${target} PRIVATE "${dir}/${name}.rc")
    # The script names its bitmaps and icons relative to its own folder.
    set_property(SOURCE "${dir}/${name}.rc" APPEND PROPERTY INCLUDE_DIRECTORIES "${dir}")
endfunction()

# qoren_windows_program(<target>): a GUI program that runs without the toolchain's DLLs.
function(qoren_windows_program target)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON
                                               RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    # Release programs are shipped stripped of their symbols, and without the link time in
    # their header, so that the same sources give the same bytes.
    target_link_options(${target} PRIVATE -static -mwindows
                        $<$<CONFIG:Release>:-s -Wl,--no-insert-timestamp>)
endfunction()
