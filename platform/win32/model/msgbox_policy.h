// What a message box offers for each MB_ type, as data: its buttons (answer and text), which
// one is the default (MB_DEFBUTTONn), what closing it without a choice answers (Escape, the
// close button, the watchdog) and its icon. The backend's box builds itself from this; the
// test hooks answer in its place with the same answers. Toolkit-free; internal to the stand-in.
#pragma once

#include "windows.h"

namespace win32 {

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

struct MessageBoxButton {
    int answer;       // IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES or IDNO
    const char* text; // as shown, '&' before the mnemonic
};

constexpr int kMaxMessageBoxButtons = 3;

struct MessageBoxPolicy {
    MessageBoxButton buttons[kMaxMessageBoxButtons]; // left to right
    int count;
    int defaultIndex; // the button Enter presses
    int closeAnswer;  // the answer of a box closed without a choice
    MessageBoxIcon icon;
};

// The policy of a MessageBoxA `type`. An unknown button set (MB_TYPEMASK) is MB_OK; a
// MB_DEFBUTTONn beyond the buttons makes the first one the default. E.g. MB_YESNOCANCEL |
// MB_DEFBUTTON2 | MB_ICONQUESTION: "&Yes" "&No" "Cancel", No the default, closing gives
// IDCANCEL, a question icon.
MessageBoxPolicy MessageBoxPolicyOf(UINT type);

// The least width in pixels of a box whose caption is `captionWidth` pixels wide in the title
// font: room on the title bar for the caption whole, the window icon and three title buttons of
// `captionButton` pixels (a window manager may draw a maximise button the box does not ask for),
// and the bar's margins. E.g. a caption of 240 pixels with 18-pixel buttons needs 336.
int MessageBoxWidthForCaption(int captionWidth, int captionButton);

// The caption of a box called with none.
constexpr const char* kMessageBoxDefaultCaption = "Error";

} // namespace win32
