// Dialog rules (dialogs.h).
#include "dialogs.h"

#include <cctype>
#include <cstdlib>

namespace win32 {

int DialogXToPixels(int units, SIZE base) {
    // MulDiv rounds to nearest: 10 units at base.cx 7 give 70 / 4 = 17.5, so 18 pixels.
    return MulDiv(units, base.cx, 4);
}

int DialogYToPixels(int units, SIZE base) {
    // Likewise 14 units at base.cy 13 give 182 / 8 = 22.75, so 23 pixels.
    return MulDiv(units, base.cy, 8);
}

RECT DialogRectToPixels(const RECT& r, SIZE base) {
    return RECT{DialogXToPixels(r.left, base), DialogYToPixels(r.top, base),
                DialogXToPixels(r.right, base), DialogYToPixels(r.bottom, base)};
}

LONG TemplateFontHeight(int pointSize) {
    // Adding 4 before dividing by 8 rounds to nearest: 9 points gives 99 / 8 = 12.375, so -12.
    return -((pointSize * 11 + 4) / 8);
}

bool MarksMnemonic(const std::string& t, char ch) {
    const int wanted = std::tolower(static_cast<unsigned char>(ch));
    // The loop stops one short of the end, so a trailing '&' marks nothing; "&&" is skipped as a
    // pair, so "&&&x" marks 'x'.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&')
            continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        if (std::tolower(static_cast<unsigned char>(t[i + 1])) == wanted)
            return true;
    }
    return false;
}

int NextTabStop(const std::vector<DialogControl>& c, int from, bool previous) {
    const int n = static_cast<int>(c.size());
    for (int k = 1; k <= n; ++k) {
        const int i =
            from < 0 ? (previous ? n - k : k - 1) : ((from + (previous ? -k : k)) % n + n) % n;
        const DialogControl& control = c[static_cast<std::size_t>(i)];
        if (control.tabStop && control.usable)
            return i;
    }
    return -1;
}

int NextInGroup(const std::vector<DialogControl>& c, int from, bool previous) {
    if (from < 0 || static_cast<std::size_t>(from) >= c.size())
        return -1;
    const std::size_t pos = static_cast<std::size_t>(from);
    std::size_t first = pos;
    // With WS_GROUP at 2 and 5 and pos 3, first is 2, last is 5 and size 3; the next control is 2
    // + (1 + 1) % 3 = 4.
    while (first > 0 && !c[first].group)
        --first;
    std::size_t last = pos + 1;
    while (last < c.size() && !c[last].group)
        ++last;
    const std::size_t size = last - first;
    for (std::size_t k = 1; k < size; ++k) {
        const std::size_t i = first + ((pos - first) + (previous ? size - k : k)) % size;
        if (c[i].usable)
            return static_cast<int>(i);
    }
    return -1;
}

DialogKey DialogKeyOf(WPARAM vk, LRESULT code) {
    if (code & DLGC_WANTALLKEYS)
        return DialogKey::None;
    switch (vk) {
    case VK_TAB:
        return (code & DLGC_WANTTAB) ? DialogKey::None : DialogKey::Tab;
    case VK_RETURN:
        return DialogKey::Enter;
    case VK_ESCAPE:
        return DialogKey::Escape;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return (code & DLGC_WANTARROWS) ? DialogKey::None : DialogKey::Arrow;
    default:
        return DialogKey::None;
    }
}

bool ParseDialogInt(const char* text, bool isSigned, UINT* value) {
    if (!text)
        return false;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // strtoll accepts leading blanks and a sign, but end must reach the terminator, so trailing
    // text or an empty text fails.
    if (end == text || *end != 0 || (!isSigned && v < 0))
        return false;
    *value = static_cast<UINT>(v);
    return true;
}

} // namespace win32
