# Install rules shared by both programs: the executable, its desktop entry, icons, software-centre
# record and manual page, where a Linux desktop looks for them (bin/, share/applications/,
# share/icons/hicolor/<size>/apps/, share/metainfo/, share/man/man1/). Each program calls
# qoren_install_program() from its own CMakeLists.txt.
include_guard(GLOBAL)

# qoren_install_program(TARGET <target> DESKTOP <file.desktop> [ICONS <folder>/<name>]
#                       [METAINFO <file.metainfo.xml>] [MAN <file.1>] [DATA <file>...])
#   DESKTOP is installed under its own name; its Icon= key must be the <name> of ICONS.
#   ICONS: the PNG files <folder>/<name>_<size>.png, each installed as the <size> x <size> icon
#   <name>.png of the hicolor theme; sizes without a file are left out.
#   METAINFO and MAN are installed under their own names; a name ending in ".in" is first
#   configured with the project's version (@PROJECT_VERSION@, @MERAVIN_RELEASE_DATE@) and
#   installed without that ending.
#   DATA files go to share/<target in lower case>/, where the program's data files are looked up
#   after its own folder.
# Sets <out> to <file>, or for a <name>.in to <name> configured into the current binary folder.
function(_qoren_configured file out)
    get_filename_component(name ${file} NAME)
    if(name MATCHES "^(.*)\\.in$")
        configure_file(${file} ${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_MATCH_1} @ONLY)
        set(${out} ${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        set(${out} ${file} PARENT_SCOPE)
    endif()
endfunction()

function(qoren_install_program)
    cmake_parse_arguments(ARG "" "TARGET;DESKTOP;ICONS;METAINFO;MAN" "DATA" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_DESKTOP)
        message(FATAL_ERROR "qoren_install_program: TARGET and DESKTOP are required")
    endif()
    # Here, not at the top: some install folders (CMAKE_INSTALL_DATADIR) are plain variables of
    # the directory scope that includes GNUInstallDirs, and each program has its own scope.
    include(GNUInstallDirs)
    install(TARGETS ${ARG_TARGET} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${ARG_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    if(ARG_ICONS)
        get_filename_component(icon_name ${ARG_ICONS} NAME)
        foreach(size 16 24 32 48 64 128 256)
            if(EXISTS ${ARG_ICONS}_${size}.png)
                install(FILES ${ARG_ICONS}_${size}.png
                        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                        RENAME ${icon_name}.png)
            endif()
        endforeach()
    endif()
    if(ARG_METAINFO)
        _qoren_configured(${ARG_METAINFO} metainfo)
        install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    endif()
    if(ARG_MAN)
        _qoren_configured(${ARG_MAN} man)
        install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    if(ARG_DATA)
        string(TOLOWER ${ARG_TARGET} data_folder)
        install(FILES ${ARG_DATA} DESTINATION ${CMAKE_INSTALL_DATADIR}/${data_folder})
    endif()
endfunction()
