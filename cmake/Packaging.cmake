# Install rules shared by both programs: the executable, its desktop entry and its icon, where a
# Linux desktop looks for them (bin/, share/applications/, share/icons/hicolor/32x32/apps/).
include_guard(GLOBAL)
include(GNUInstallDirs)

# qoren_install_program(TARGET <target> DESKTOP <file.desktop> [ICON <file.png>] [DATA <file>...])
#   DESKTOP is installed under its own name; its Icon= key must name ICON without ".png".
#   ICON, a 32 x 32 PNG, is installed only when the file exists, so a program can be installed
#   before its artwork is there.
#   DATA files go to share/<target in lower case>/, where the program's data files are looked up
#   after its own folder.
function(qoren_install_program)
    cmake_parse_arguments(ARG "" "TARGET;DESKTOP;ICON" "DATA" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_DESKTOP)
        message(FATAL_ERROR "qoren_install_program: TARGET and DESKTOP are required")
    endif()
    # Here, not only at the top: the install folders must be known in whatever directory scope
    # the function runs, including the deferred call below.
    include(GNUInstallDirs)
    get_property(installed GLOBAL PROPERTY QOREN_INSTALLED_PROGRAMS)
    if(ARG_TARGET IN_LIST installed)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY QOREN_INSTALLED_PROGRAMS ${ARG_TARGET})
    install(TARGETS ${ARG_TARGET} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${ARG_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    if(ARG_ICON AND EXISTS ${ARG_ICON})
        install(FILES ${ARG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
    endif()
    if(ARG_DATA)
        string(TOLOWER ${ARG_TARGET} data_folder)
        install(FILES ${ARG_DATA} DESTINATION ${CMAKE_INSTALL_DATADIR}/${data_folder})
    endif()
endfunction()

# The converter is installed with its desktop entry and icon even while its own CMakeLists.txt
# does not ask for it: once the whole project has been read, any program of the tree that has
# not been installed yet gets the rules above.
function(_qoren_install_remaining_programs)
    if(TARGET QOREN2)
        qoren_install_program(TARGET QOREN2
            DESKTOP ${PROJECT_SOURCE_DIR}/packaging/qoren2.desktop
            ICON ${PROJECT_SOURCE_DIR}/converter/res/qoren2.png)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _qoren_install_remaining_programs)
