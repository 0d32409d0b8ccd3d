// The model tests' window: its procedure records every message, validates its own paints and
// leaves the rest to DefWindowProcA; the fixture starts every test from an empty model.
#pragma once

#include "fake_backend.h"
#include "queue.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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

// The messages of one kind (to one window, or to any), in order.
std::vector<Received> ReceivedOf(UINT msg, HWND hwnd = nullptr);

// Dispatches what the queue holds now, as a program's loop would, without waiting.
void PumpMessages();

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers "TestWindow" (RecordingProc) and creates a top-level window "Test" of it.
    HWND CreateTestWindow(DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0, int width = 300,
                          int height = 200);
    // A visible child window of the same class.
    HWND CreateChild(HWND parent, int id, const char* text, DWORD style = 0);
};
