# Install rules shared by both programs: the executable, its desktop entry and its icon, where a
# Linux desktop looks for them (bin/, share/applications/, share/icons/hicolor/32x32/apps/).
# Each program calls qoren_install_program() from its own CMakeLists.txt.
include_guard(GLOBAL)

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
    # Here, not at the top: some install folders (CMAKE_INSTALL_DATADIR) are plain variables of
    # the directory scope that includes GNUInstallDirs, and each program has its own scope.
    include(GNUInstallDirs)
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
