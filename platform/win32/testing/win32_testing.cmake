# win32_testing: the test hooks of the window-system stand-in (win32_test.h) — injected input,
# answers to modal boxes and file dialogs, a fixed desktop size, reading windows back. They plug
# into the stand-in's hook state, which is empty in a program. Linked by tests only; not part
# of the default build, so a build without tests never compiles it.
add_library(win32_testing STATIC EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/testhooks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_pick.cpp)
add_library(Meravin::win32_testing ALIAS win32_testing)
target_include_directories(win32_testing PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The hooks reach into the backend, its controls and the model, whose headers are the layer's own.
target_include_directories(win32_testing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../qt
    ${CMAKE_CURRENT_LIST_DIR}/../qt/controls)
target_link_libraries(win32_testing PUBLIC Meravin::win32 PRIVATE Meravin::win32_model Qt6::Widgets X11::X11)
set_target_properties(win32_testing PROPERTIES AUTOMOC OFF)
qoren_target_options(win32_testing)
if(QOREN_SANITIZE)
    # UBSan's vptr check misfires on the toolkit's own types.
    target_compile_options(win32_testing PRIVATE -fno-sanitize=vptr)
endif()
