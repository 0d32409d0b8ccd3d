// Dialog rules without a toolkit: dialog units, the template's font size, mnemonics, the tab
// and group order among a dialog's controls, which dialog key a key message is, and reading a
// number from a control's text. The dialog functions (dialog_windows.cpp) apply them to
// real windows. Internal to the stand-in and its tests.
#pragma once

#include "windows.h"

#include <string>
#include <vector>

namespace win32 {

// Dialog units to pixels with a font's dialog base units: x and widths by base.cx / 4, y and
// heights by base.cy / 8, rounded as MulDiv rounds. E.g. with base units 6 x 13, 223 x 111
// units are 335 x 180 pixels.
int DialogXToPixels(int units, SIZE base);
int DialogYToPixels(int units, SIZE base);
RECT DialogRectToPixels(const RECT& units, SIZE base);

// The logical height (lfHeight, negative: the character height) of a template font given in
// points, on the scale where the 8-point dialog font is 11 pixels high.
LONG TemplateFontHeight(int pointSize);

// Whether `text` marks `ch` (compared without case) as its mnemonic: "&Calculate" marks 'c';
// "&&" is a literal ampersand and marks nothing.
bool MarksMnemonic(const std::string& text, char ch);

// A dialog's control as the dialog keys see it, in creation order (= tab order).
struct DialogControl {
    bool tabStop = false; // WS_TABSTOP
    bool group = false;   // WS_GROUP: the first control of a group
    bool usable = false;  // visible and enabled
};

// The next (or previous) usable tab stop after `from`, wrapping around and coming back to
// `from` itself last; from -1, the first (or last) usable tab stop. -1 when there is none.
int NextTabStop(const std::vector<DialogControl>& controls, int from, bool previous);
// The next (or previous) usable control of the group of `from` (from the nearest WS_GROUP
// control at or before it up to the next one), wrapping within the group; -1 when no other
// control of the group is usable.
int NextInGroup(const std::vector<DialogControl>& controls, int from, bool previous);

// What a key down means in a dialog, given the WM_GETDLGCODE answer of the control it is for.
enum class DialogKey {
    None,   // the control's own key (or no dialog key)
    Tab,    // to the next (Shift: previous) tab stop
    Enter,  // presses the default button, or the focused push button
    Escape, // presses Cancel
    Arrow,  // to the next (Left, Up: previous) control of the group
};
DialogKey DialogKeyOf(WPARAM vk, LRESULT dlgCode);

// Registers the dialog class ("#32770", DefDlgProcA, the button face for background) among the
// stand-in's own classes; called once with the standard controls.
void RegisterDialogClass();

// The number GetDlgItemInt reads from a control's text: decimal, the whole text, negative only
// when `isSigned`. False (and *value untouched) when the text is no such number.
bool ParseDialogInt(const char* text, bool isSigned, UINT* value);

} // namespace win32
