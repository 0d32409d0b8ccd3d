// A tiny test window: its procedure records every message it receives, and the fixture
// resets the stand-in around each test.
#pragma once

#include "win32_test.h"
#include "windows.h"
#include "winres.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message the test window procedure saw, in order.
extern std::vector<Received> g_received;
// Optional extra handling: returns true when it handled the message (result in *result).
extern std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> g_handler;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The messages of one kind, in order.
std::vector<Received> ReceivedOf(UINT msg);

// The key and character messages received, as text with hex codes: "KD 38 C 2a KU 38". With
// `markRepeats`, a WM_KEYDOWN whose previous-state bit says the key was already down is "KD+".
std::string KeyTrace(bool markRepeats = false);

// Pumps the stand-in's messages until `done` holds or `timeout` passes; true when it held.
template <class Done> bool PumpMessagesUntil(Done done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        win32test::PumpMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

class Win32Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers "TestWindow" (RecordingProc, grey background) and creates a window of it.
    HWND CreateTestWindow(DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0, int width = 300,
                          int height = 200, HMENU menu = nullptr);
    HWND CreateButton(HWND parent, int id, const char* text, DWORD style = 0);
};
