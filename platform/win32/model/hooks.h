// The places where a driver outside the program (the test hooks of win32_testing) may stand in
// for the user or the screen. Everything is empty or unset by default, and then the stand-in
// shows its real boxes and dialogs and reads the real screen and keyboard: a program never
// sets any of it. Qt-free; internal to the stand-in and its test hooks.
#pragma once

#include "windows.h"

#include <functional>
#include <string>

namespace win32 {

struct HookState {
    // Answers MessageBoxA instead of showing a box (text and caption as the box would show).
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)>
        messageBox;
    // Answers GetOpenFileNameA/GetSaveFileNameA: the chosen path, empty for Cancel.
    std::function<std::string(bool save, const OPENFILENAMEA&)> fileDialog;
    // A modal loop still running after watchdogMs (0: never) ends and reports here.
    int watchdogMs = 0;
    std::function<void(const std::string&)> watchdogExpired;
    // Sees each message a modal loop takes before TranslateMessage; true consumes it.
    std::function<bool(MSG&)> messageFilter;
    // Lock indicators GetKeyState reports: 1 on, 0 off, -1 read from the system.
    int locks[3] = {-1, -1, -1};
    // The desktop size reported in place of the screen's when desktopSet.
    int desktopWidth = 1024;
    int desktopHeight = 768;
    bool desktopSet = false;
};
HookState& Hooks();

} // namespace win32
