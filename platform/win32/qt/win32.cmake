# The window-system stand-in on Qt 6 Widgets (included from CMakeLists.txt when the GUI is built).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
include(GNUInstallDirs)

add_library(win32 STATIC
    ${CMAKE_CURRENT_LIST_DIR}/accessibility.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commdlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/listbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/static.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/statusbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls/toolbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/events.cpp
    ${CMAKE_CURRENT_LIST_DIR}/help.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menubar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/peer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wayland.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11.cpp
    # The model's objects, so that its calls into the backend and the backend's into it resolve
    # within one archive.
    $<TARGET_OBJECTS:win32_model_objects>
)
add_library(Meravin::win32 ALIAS win32)
target_include_directories(win32 PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(win32 PUBLIC Meravin::win32_types Meravin::win32_profile PRIVATE Meravin::win32_model Qt6::Widgets X11::X11
    PkgConfig::XKBCOMMON ${CMAKE_DL_LIBS})
# The Wayland client library's headers only: wayland.cpp loads the library when it is needed.
target_include_directories(win32 PRIVATE ${WAYLAND_CLIENT_INCLUDE_DIRS})
# The help viewer's last place to look, after the executable's folder and <exe dir>/../share/:
# <datadir>/<program name in lower case>/.
target_compile_definitions(win32 PRIVATE WIN32_HELP_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}")
set_target_properties(win32 PROPERTIES AUTOMOC OFF)
qoren_target_options(win32)
if(QOREN_SANITIZE)
    # UBSan's vptr check misfires on the toolkit's own types.
    target_compile_options(win32 PRIVATE -fno-sanitize=vptr)
endif()

# The process entry: main() runs the program's WinMain. Separate, so that tests linking win32
# can use the test framework's main().
add_library(win32_main STATIC ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_library(Meravin::win32_main ALIAS win32_main)
target_include_directories(win32_main PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(win32_main PUBLIC Meravin::win32)
qoren_target_options(win32_main)

# The test hooks (testing/win32_test.h): linked by tests only, so a program holds none of them.
include(${CMAKE_CURRENT_LIST_DIR}/../testing/win32_testing.cmake)
