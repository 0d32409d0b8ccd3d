// Dialogs: templates in dialog units of their font, modal and modeless creation, the default
// dialog procedure and the dialog keys (Tab, Enter, Escape, arrows, Alt+mnemonic).
#include "win32_internal.h"

#include "dialog_template.h"

#include <QGuiApplication>
#include <QScreen>

#include <cctype>
#include <cstring>

namespace win32 {
namespace {

// The class name under which the dialog class is registered and dialog windows are created.
const char kDialogClass[] = "#32770";

// The most a template in memory is read: far more than any dialog's controls and texts.
constexpr std::size_t kTemplateSizeLimit = 1 << 20;

// "MS Sans Serif" 8 pt is the dialog font; other faces keep their size on the same scale.
HFONT TemplateFont(const RES_DIALOG& t) {
    // Without a font name the dialog gets no font of its own, and its base units come from the
    // system font.
    if (!t.fontName)
        return nullptr;
    // An 8-point font always uses the shared dialog font, whatever the face.
    if (t.pointSize == 8)
        return DialogFontHandle();
    LOGFONTA lf{};
    // Scales points by 11/8, rounding: 10 pt gives (110 + 4) / 8 = 14 and 12 pt gives 17. The
    // negative sign asks for character height, not cell height.
    lf.lfHeight = -((t.pointSize * 11 + 4) / 8);
    lf.lfWeight = FW_NORMAL;
    // lf is zeroed, so copying at most one byte less than the array keeps the face name
    // terminated.
    std::strncpy(lf.lfFaceName, t.fontName, sizeof lf.lfFaceName - 1);
    return CreateFontIndirectA(&lf);
}

// Uses the template font first, then the font set by WM_SETFONT, then the system font.
SIZE BaseUnitsOf(HWND dlg) {
    Window* w = FromHandle(dlg);
    HFONT font = w ? (w->dialogFont ? w->dialogFont : w->font) : nullptr;
    return DialogBaseUnitsOf(font ? FontFromHandle(font) : SystemFont());
}

// Walks parent links until it finds a top-level window; null when the chain ends without one.
HWND TopLevelOf(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    while (w && !w->isTopLevel())
        w = FromHandle(w->parent);
    return w ? w->hwnd : nullptr;
}

bool Usable(HWND h) {
    return IsWindowVisible(h) && IsWindowEnabled(h);
}

// Finds the control whose text marks `ch` as its mnemonic ("&Calculate" for 'c').
HWND FindMnemonic(HWND dlg, char ch) {
    // Matching ignores case, and a doubled "&&" is a literal ampersand and is skipped, so 'q'
    // finds "Save && &Quit". A '&' at the very end marks nothing. The first visible, enabled child
    // in child order wins.
    Window* d = FromHandle(dlg);
    if (!d)
        return nullptr;
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (HWND c : d->children) {
        Window* w = FromHandle(c);
        if (!w || !Usable(c))
            continue;
        const std::string& t = w->text;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i] == '&' && t[i + 1] == '&') {
                ++i;
                continue;
            }
            if (t[i] == '&' && std::tolower(static_cast<unsigned char>(t[i + 1])) == ch)
                return c;
        }
    }
    return nullptr;
}

bool IsStatic(HWND h) {
    Window* w = FromHandle(h);
    return w && w->cls->name == "Static";
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const RES_DIALOG* t, HWND parent, DLGPROC proc,
                              LPARAM param, bool modal) {
    if (!t)
        return nullptr;
    EnsureApplication();
    HFONT font = TemplateFont(*t);
    SIZE units = DialogBaseUnitsOf(font ? FontFromHandle(font) : SystemFont());
    // Dialog units are a quarter of the base width and an eighth of the base height: with units
    // 6x13, cx 100 becomes 150 px and cy 50 becomes MulDiv(50, 13, 8) = 81.
    auto px = [&](int v, bool horizontal) {
        return MulDiv(v, horizontal ? units.cx : units.cy, horizontal ? 4 : 8);
    };
    // WS_VISIBLE is removed so the dialog stays hidden until WM_INITDIALOG has run.
    DWORD style = t->style & ~WS_VISIBLE;
    DWORD exStyle = t->exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    const bool child = (style & WS_CHILD) != 0;
    RECT r{0, 0, px(t->cx, true), px(t->cy, false)};
    // The template gives the client size; this grows the rect by the frame, so r.left and r.top
    // become zero or negative.
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    int width = r.right - r.left, height = r.bottom - r.top;
    int x = px(t->x, true), y = px(t->y, false);
    HWND owner = child ? parent : TopLevelOf(parent);
    if (!child) {
        // Relative to the owner's client area, or centred when asked to.
        POINT origin{0, 0};
        if (owner)
            ClientToScreen(owner, &origin);
        // Adding the negative frame offsets puts the client area, not the frame, at the template's
        // x and y relative to the owner's client origin.
        x += origin.x + r.left;
        y += origin.y + r.top;
        // DS_CENTER replaces that position and centres the window on the owner's window rect, or
        // on the screen when there is no owner.
        if (style & DS_CENTER) {
            RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            if (owner)
                GetWindowRect(owner, &area);
            x = area.left + (area.right - area.left - width) / 2;
            y = area.top + (area.bottom - area.top - height) / 2;
        }
    }
    HWND dlg = CreateWindowExA(exStyle, kDialogClass, t->caption ? t->caption : "", style, x, y,
                               width, height, child ? parent : owner, nullptr, instance, nullptr);
    Window* w = FromHandle(dlg);
    if (!w)
        return nullptr;
    w->isDialog = true;
    w->dlgProc = proc;
    w->dialogFont = font;
    if (font)
        SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Controls are created in template order, which is the child order that the tab and group
    // navigation below walk.
    for (const RES_DLGITEM& item : t->items) {
        if (!FindClass(item.className))
            continue; // a class we do not have: the dialog goes on without it
        HWND c = CreateWindowExA(
            item.exStyle, item.className, item.text ? item.text : "", item.style | WS_CHILD,
            px(item.x, true), px(item.y, false), px(item.cx, true), px(item.cy, false), dlg,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (c && font)
            SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // w is fetched again because creating a control runs window code that may destroy the
        // dialog. When several items are BS_DEFPUSHBUTTON, the last one becomes the default.
        if (Window* cw = FromHandle(c); cw && cw->cls->name == "Button" &&
                                        (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
                                        (w = FromHandle(dlg)))
            w->defaultId = item.id;
    }
    if (!FromHandle(dlg))
        return nullptr;
    // The first tab stop goes to WM_INITDIALOG as wParam, and gets the focus when the procedure
    // returns non-zero and the control still exists.
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first &&
        IsWindow(first))
        SetFocus(first);
    // WM_INITDIALOG may have destroyed the dialog.
    if (!(w = FromHandle(dlg)))
        return nullptr;
    // A modal dialog is shown whatever its template says. A modeless one is shown only when its
    // template is visible, and as a child without activation.
    if (modal) {
        if (w->widget)
            w->widget->setWindowModality(Qt::ApplicationModal);
        ShowWindow(dlg, SW_SHOW);
    } else if (t->style & WS_VISIBLE) {
        ShowWindow(dlg, child ? SW_SHOWNA : SW_SHOW);
    }
    return dlg;
}

// The owner is disabled for the dialog's lifetime and enabled again only if it was enabled before,
// so an owner that was already disabled stays disabled.
INT_PTR RunModal(HINSTANCE instance, const RES_DIALOG* t, HWND parent, DLGPROC proc, LPARAM param) {
    HWND owner = TopLevelOf(parent);
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (owner)
        EnableWindow(owner, FALSE);
    HWND dlg = CreateDialogFromTemplate(instance, t, owner, proc, param, true);
    if (!dlg) {
        if (owner && ownerWasEnabled)
            EnableWindow(owner, TRUE);
        return -1;
    }
    std::string what = "dialog \"";
    what += t->caption ? t->caption : "";
    what += '"';
    // The loop runs until the dialog is gone or EndDialog has marked it. It is given a cancel
    // action that ends the dialog with IDCANCEL, passes each message through IsDialogMessageA, and
    // sends the owner WM_ENTERIDLE when idle.
    RunModalLoop(
        [dlg] {
            Window* w = FromHandle(dlg);
            return !w || w->dialogEnded;
        },
        what, [dlg] { EndDialog(dlg, IDCANCEL); },
        [dlg](MSG& msg) { return IsDialogMessageA(dlg, &msg) != FALSE; },
        [owner, dlg] {
            if (owner && IsWindow(owner))
                SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dlg));
        });
    // A dialog destroyed without EndDialog gives IDCANCEL.
    INT_PTR result = IDCANCEL;
    if (Window* w = FromHandle(dlg))
        result = w->dialogResult;
    // The owner is enabled again before the dialog is destroyed and then activated, once it still
    // exists.
    if (owner && ownerWasEnabled)
        EnableWindow(owner, TRUE);
    DestroyWindow(dlg);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

} // namespace

void RegisterDialogClass() {
    // COLOR_BTNFACE + 1 as a brush handle selects that system colour's brush.
    RegisterSystemClass(kDialogClass, DefDlgProcA, nullptr);
    if (WindowClass* c = FindClass(kDialogClass))
        c->wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

} // namespace win32

using namespace win32;

// A template in memory carries no size; reading stops at its last control.
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND parent,
                                       DLGPROC proc, LPARAM param) {
    // The parsed copy exists only during this call.
    ParsedDialogTemplate parsed;
    if (!ParseDialogTemplate(t, kTemplateSizeLimit, &parsed))
        return nullptr;
    return CreateDialogFromTemplate(instance, &parsed.dialog, parent, proc, param, false);
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc,
                               LPARAM param) {
    // A name that is not found gives a null template, and therefore a null window.
    return CreateDialogFromTemplate(instance, FindDialogResource(name), parent, proc, param, false);
}

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND parent,
                                       DLGPROC proc, LPARAM param) {
    ParsedDialogTemplate parsed;
    if (!ParseDialogTemplate(t, kTemplateSizeLimit, &parsed))
        return -1;
    return RunModal(instance, &parsed.dialog, parent, proc, param);
}

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc,
                               LPARAM param) {
    const RES_DIALOG* t = FindDialogResource(name);
    if (!t)
        return -1;
    return RunModal(instance, t, parent, proc, param);
}

// Only marks the dialog ended, stores the result and hides it. RunModal's loop sees the mark and
// destroys the window; a modeless dialog is only hidden.
BOOL WINAPI EndDialog(HWND dlg, INT_PTR result) {
    Window* w = FromHandle(dlg);
    if (!w || !w->isDialog)
        return FALSE;
    w->dialogEnded = true;
    w->dialogResult = result;
    ShowWindow(dlg, SW_HIDE);
    return TRUE;
}

// The procedure runs first. dlgMsgResult is cleared before each call, so a value set for an
// earlier message is never returned for this one.
LRESULT WINAPI DefDlgProcA(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(dlg);
    if (!w)
        return 0;
    if (w->dlgProc) {
        w->dlgMsgResult = 0;
        INT_PTR handled = w->dlgProc(dlg, msg, wParam, lParam);
        // When the procedure destroyed the dialog, its return value is passed back as is.
        if (!(w = FromHandle(dlg)))
            return handled;
        if (handled) {
            // WM_INITDIALOG and the WM_CTLCOLOR* messages (WM_CTLCOLORMSGBOX through
            // WM_CTLCOLORSTATIC) answer with the procedure's own return value; the others
            // with what it set as DWLP_MSGRESULT.
            const bool ctlColor = msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
            return (msg == WM_INITDIALOG || ctlColor) ? handled : w->dlgMsgResult;
        }
    }
    switch (msg) {
    // TRUE lets the first tab stop take the focus.
    case WM_INITDIALOG:
        return TRUE;
    // Closing acts as a click on IDCANCEL; lParam is null when there is no such control.
    case WM_CLOSE:
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        // DC_HASDEFID is always reported, even when defaultId is 0.
        return MAKELRESULT(w->defaultId, DC_HASDEFID);
    // The old default loses its default style only when it is a different control.
    case DM_SETDEFID: {
        HWND old = GetDlgItem(dlg, w->defaultId);
        HWND now = GetDlgItem(dlg, static_cast<int>(wParam));
        if (old && old != now)
            SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (now)
            SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        w->defaultId = static_cast<int>(wParam);
        return TRUE;
    }
    // Deactivation saves the focused child; activation falls through to restore it.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (IsChild(dlg, focus))
                w->savedFocus = focus;
            return 0;
        }
        [[fallthrough]];
    // The saved child is used while it is still in the dialog, otherwise the first tab stop. Focus
    // does not move when it is already on the target or inside it; with no target, activation
    // focuses the dialog itself.
    case WM_SETFOCUS: {
        HWND target = IsChild(dlg, w->savedFocus) ? w->savedFocus : nullptr;
        if (!target)
            target = GetNextDlgTabItem(dlg, nullptr, FALSE);
        if (target && target != dlg && GetFocus() != target && !IsChild(target, GetFocus()))
            SetFocus(target);
        else if (!target && msg == WM_ACTIVATE && GetFocus() != dlg && !IsChild(dlg, GetFocus()))
            SetFocus(dlg);
        return 0;
    }
    // Black text on RGB 192 grey, painted with the button face brush.
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX:
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(192, 192, 192));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
        return DefWindowProcA(dlg, msg, wParam, lParam);
    }
}

// Returns FALSE only for a missing dialog or a message outside it. Every other message is either
// handled here or translated and dispatched, so the caller must not dispatch it again.
BOOL WINAPI IsDialogMessageA(HWND dlg, LPMSG msg) {
    if (!msg || !FromHandle(dlg))
        return FALSE;
    if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN: {
        // The message goes with WM_GETDLGCODE so the control can claim this particular key.
        LRESULT code =
            SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (code & DLGC_WANTALLKEYS)
            break;
        switch (msg->wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB)
                break;
            // Shift reverses the direction; a control that reports DLGC_HASSETSEL gets its whole
            // text selected.
            HWND next = GetNextDlgTabItem(dlg, GetFocus(), GetKeyState(VK_SHIFT) < 0);
            if (next) {
                SetFocus(next);
                if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                    SendMessageA(next, EM_SETSEL, 0, -1);
            }
            return TRUE;
        }
        case VK_RETURN: {
            // Uses the default id, or IDOK without one; a focused push button takes its place. A
            // disabled target swallows the key, and an id with no control still sends the command
            // with a null lParam.
            LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
            int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            HWND focus = GetFocus();
            if (focus && IsChild(dlg, focus) &&
                (SendMessageA(focus, WM_GETDLGCODE, 0, 0) &
                 (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                id = GetDlgCtrlID(focus);
            HWND button = GetDlgItem(dlg, id);
            if (button && !IsWindowEnabled(button))
                return TRUE;
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        case VK_ESCAPE:
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        // Arrows move within the focused control's group, unless the control wants them.
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            HWND next = GetNextDlgGroupItem(dlg, GetFocus(),
                                            msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            if (next)
                SetFocus(next);
            return TRUE;
        }
        default:
            break;
        }
        break;
    }
    case WM_SYSCHAR:
    case WM_CHAR: {
        LRESULT code =
            SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        bool wantsChars = (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0;
        // With Alt, a mnemonic is always looked for; for plain characters, only when the control
        // does not take characters.
        if (msg->message == WM_SYSCHAR || !wantsChars) {
            if (HWND target = FindMnemonic(dlg, static_cast<char>(msg->wParam))) {
                // A static label passes the focus to the next tab stop after it; other controls
                // get the focus and a click.
                if (IsStatic(target)) {
                    if (HWND next = GetNextDlgTabItem(dlg, target, FALSE))
                        SetFocus(next);
                } else {
                    SetFocus(target);
                    SendMessageA(target, BM_CLICK, 0, 0);
                }
                return TRUE;
            }
            // These characters follow keys handled on WM_KEYDOWN and are swallowed so they do not
            // reach the control.
            if (msg->message == WM_CHAR && !wantsChars &&
                (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27))
                return TRUE;
        }
        break;
    }
    default:
        break;
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

BOOL WINAPI MapDialogRect(HWND dlg, LPRECT r) {
    if (!r || !FromHandle(dlg))
        return FALSE;
    // Same scale as dialog creation: with units 6x13, a left of 10 becomes 15 and a top of 16
    // becomes 26.
    SIZE u = BaseUnitsOf(dlg);
    r->left = MulDiv(r->left, u.cx, 4);
    r->right = MulDiv(r->right, u.cx, 4);
    r->top = MulDiv(r->top, u.cy, 8);
    r->bottom = MulDiv(r->bottom, u.cy, 8);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits() {
    EnsureApplication();
    SIZE u = DialogBaseUnitsOf(SystemFont());
    // The width goes in the low word, the height in the high word.
    return MAKELONG(u.cx, u.cy);
}

HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
    Window* d = FromHandle(dlg);
    if (!d)
        return nullptr;
    const std::vector<HWND>& c = d->children;
    const int n = static_cast<int>(c.size());
    if (n == 0)
        return nullptr;
    int start = -1;
    // start is the last child that is ctl or contains it; -1 when there is none.
    for (int i = 0; i < n; ++i)
        if (c[static_cast<std::size_t>(i)] == ctl || IsChild(c[static_cast<std::size_t>(i)], ctl))
            start = i;
    for (int k = 1; k <= n; ++k) {
        int i =
            start < 0 ? (previous ? n - k : k - 1) : ((start + (previous ? -k : k)) % n + n) % n;
        HWND h = c[static_cast<std::size_t>(i)];
        Window* w = FromHandle(h);
        if (w && (w->style & WS_TABSTOP) && Usable(h))
            return h;
    }
    // k runs to n, so the start itself is tried last; when no child qualifies, ctl comes back, or
    // null when ctl was null.
    return ctl;
}

HWND WINAPI GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
    Window* d = FromHandle(dlg);
    if (!d || !ctl)
        return nullptr;
    const std::vector<HWND>& c = d->children;
    auto it = std::find(c.begin(), c.end(), ctl);
    if (it == c.end())
        return ctl;
    // The group: from the nearest WS_GROUP control at or before ctl up to the next one.
    std::size_t pos = static_cast<std::size_t>(it - c.begin());
    // first stops at the nearest WS_GROUP child at or before ctl, or at child 0; last stops at the
    // next WS_GROUP child after ctl, or at the end.
    std::size_t first = pos;
    while (first > 0 && !(FromHandle(c[first])->style & WS_GROUP))
        --first;
    std::size_t last = pos + 1;
    while (last < c.size() && !(FromHandle(c[last])->style & WS_GROUP))
        ++last;
    std::size_t size = last - first;
    for (std::size_t k = 1; k < size; ++k) {
        // Cycles through the group and skips ctl itself: with A(group) B C D(group) and ctl C, the
        // group is A..C, and going forward gives A.
        std::size_t i = first + ((pos - first) + (previous ? size - k : k)) % size;
        if (Usable(c[i]))
            return c[i];
    }
    return ctl;
}

LRESULT WINAPI SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dlg, id);
    // 0 when the dialog has no such item.
    return item ? SendMessageA(item, msg, wParam, lParam) : 0;
}

UINT WINAPI GetDlgItemTextA(HWND dlg, int id, LPSTR buffer, int max) {
    HWND item = GetDlgItem(dlg, id);
    if (!item) {
        // The buffer is emptied when there is no item, so GetDlgItemInt sees an empty string.
        if (buffer && max > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, max));
}

BOOL WINAPI SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
    HWND item = GetDlgItem(dlg, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
    char buffer[64];
    GetDlgItemTextA(dlg, id, buffer, sizeof buffer);
    char* end = nullptr;
    long long v = std::strtoll(buffer, &end, 10);
    // The whole text must be a base-10 number: empty text or trailing characters fail, and
    // unsigned mode rejects negative values.
    bool ok = end != buffer && *end == 0 && (isSigned || v >= 0);
    if (translated)
        *translated = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

BOOL WINAPI SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
    // Signed mode reads the value as an int, so 0xFFFFFFFF becomes "-1".
    std::string s = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemTextA(dlg, id, s.c_str());
}

BOOL WINAPI CheckDlgButton(HWND dlg, int id, UINT check) {
    // A missing item also yields 0 from SendDlgItemMessageA, so success also requires the item to
    // exist.
    return SendDlgItemMessageA(dlg, id, BM_SETCHECK, check, 0) == 0 && GetDlgItem(dlg, id);
}

UINT WINAPI IsDlgButtonChecked(HWND dlg, int id) {
    // 0 when the item does not exist.
    return static_cast<UINT>(SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0));
}
