// Dialogs: templates in dialog units of their font, modal and modeless creation, the default
// dialog procedure and the dialog keys (Tab, Enter, Escape, arrows, Alt+mnemonic).
#include "dialogs.h"

#include "dialog_template.h"
#include "gdi.h"
#include "queue.h"
#include "resources.h"
#include "window.h"

#include <algorithm>
#include <cstring>

namespace win32 {
namespace {

// The class name each dialog is created with and registered under; CreateDialogFromTemplate passes
// it to CreateWindowExA, and RegisterDialogClass ties it to DefDlgProcA.
const char kDialogClass[] = "#32770";

// The most a template in memory is read: far more than any dialog's controls and texts.
constexpr std::size_t kTemplateSizeLimit = 1 << 20;

// "MS Sans Serif" 8 pt is the dialog font; other faces keep their size on the same scale.
HFONT TemplateFont(const RES_DIALOG& t) {
    // A template without a font name gets no font of its own: its dialog units use the base units
    // of a null font, and no WM_SETFONT is sent to the dialog or its controls.
    if (!t.fontName)
        return nullptr;
    // Only the size is compared, so an 8-point template of any face shares the one stock dialog
    // font handle instead of getting a new font.
    if (t.pointSize == 8)
        return DialogFontHandle();
    LOGFONTA lf{};
    // For example, 10 points gives -((10 * 11 + 4) / 8) = -14, a character height of 14 pixels.
    lf.lfHeight = TemplateFontHeight(t.pointSize);
    lf.lfWeight = FW_NORMAL;
    // lf was zero-initialised and strncpy copies at most one byte less than the array, so the face
    // name stays terminated even when the table's name is longer.
    std::strncpy(lf.lfFaceName, t.fontName, sizeof lf.lfFaceName - 1);
    // Each call for a size other than 8 points creates a new font object, which
    // CreateDialogFromTemplate keeps as the dialog's dialogFont.
    return CreateFontIndirectA(&lf);
}

SIZE BaseUnitsOf(HWND dlg) {
    Window* w = FromHandle(dlg);
    // Base units follow the template's font when the dialog has one, else the font it was given by
    // WM_SETFONT, else those of a null font, as GetDialogBaseUnits uses.
    return DialogBaseUnitsOfFont(w ? (w->dialogFont ? w->dialogFont : w->font) : nullptr);
}

bool Usable(HWND h) {
    // A control takes part in the dialog keys and mnemonics only when it is both visible and
    // enabled.
    return IsWindowVisible(h) && IsWindowEnabled(h);
}

// Finds the control whose text marks `ch` as its mnemonic ("&Calculate" for 'c').
HWND FindMnemonic(HWND dlg, char ch) {
    Window* d = FromHandle(dlg);
    if (!d)
        return nullptr;
    // Children are searched in their stored order, so when two usable controls mark the same
    // mnemonic the earlier one wins.
    for (HWND c : d->children) {
        Window* w = FromHandle(c);
        if (w && Usable(c) && MarksMnemonic(w->text, ch))
            return c;
    }
    return nullptr;
}

// The dialog's controls as the dialog keys see them, in tab order.
std::vector<DialogControl> ControlsOf(const Window& dlg) {
    // One entry per child at the same index, so the indices NextTabStop and NextInGroup return
    // index straight back into dlg.children; a child whose handle no longer resolves stays in as
    // an unusable non-tab-stop entry.
    std::vector<DialogControl> controls;
    controls.reserve(dlg.children.size());
    for (HWND h : dlg.children) {
        const Window* w = FromHandle(h);
        DialogControl c;
        c.tabStop = w && (w->style & WS_TABSTOP);
        c.group = w && (w->style & WS_GROUP);
        c.usable = w && Usable(h);
        controls.push_back(c);
    }
    return controls;
}

bool IsStatic(HWND h) {
    Window* w = FromHandle(h);
    // The class is compared by name so that a label's mnemonic can move focus past the label
    // instead of clicking it.
    return w && w->cls->name == "Static";
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const RES_DIALOG* t, HWND parent, DLGPROC proc,
                              LPARAM param, bool modal) {
    // A null template, as when FindDialogResource finds no such name, gives no window.
    if (!t)
        return nullptr;
    StartToolkit();
    HFONT font = TemplateFont(*t);
    SIZE units = DialogBaseUnitsOfFont(font);
    // WS_VISIBLE is taken off so the dialog is built and initialised hidden; it is shown at the
    // end only when modal or when the template asked for it.
    DWORD style = t->style & ~WS_VISIBLE;
    DWORD exStyle = t->exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    const bool child = (style & WS_CHILD) != 0;
    // The template gives the client size; AdjustWindowRectEx grows r to the window size and leaves
    // r.left and r.top negative by the frame and caption.
    RECT r{0, 0, DialogXToPixels(t->cx, units), DialogYToPixels(t->cy, units)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    int width = r.right - r.left, height = r.bottom - r.top;
    int x = DialogXToPixels(t->x, units), y = DialogYToPixels(t->y, units);
    // A child dialog lives in its parent's client area; a top-level one is owned by the top-level
    // window of the parent.
    HWND owner = child ? parent : TopLevelOf(parent);
    if (!child) {
        // Relative to the owner's client area, or centred when asked to.
        POINT origin{0, 0};
        if (owner)
            ClientToScreen(owner, &origin);
        // Adding the negative r.left and r.top moves the window so that its client area, not its
        // frame, lands at the template position.
        x += origin.x + r.left;
        y += origin.y + r.top;
        // DS_CENTER replaces the template position: a 300-pixel-wide dialog over a 1024-pixel-wide
        // owner rectangle starting at 0 gets x = (1024 - 300) / 2 = 362; with no owner the screen
        // is the area.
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
    // Kept on the window so that BaseUnitsOf, and so MapDialogRect, measure with the template's
    // font.
    w->dialogFont = font;
    if (font)
        SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Controls are made in template order, and the dialog keys walk the children in the order they
    // are stored.
    for (const RES_DLGITEM& item : t->items) {
        if (!FindClass(item.className))
            continue; // a class we do not have: the dialog goes on without it
        // WS_CHILD is forced so each control is a child of the dialog even when the template left
        // it out; the item id travels as the HMENU.
        HWND c = CreateWindowExA(
            item.exStyle, item.className, item.text ? item.text : "", item.style | WS_CHILD,
            DialogXToPixels(item.x, units), DialogYToPixels(item.y, units),
            DialogXToPixels(item.cx, units), DialogYToPixels(item.cy, units), dlg,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (c && font)
            SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Only a Button with the BS_DEFPUSHBUTTON type sets defaultId, and with several the last
        // one wins; w is looked up again because the dialog may have gone while the control was
        // created.
        if (Window* cw = FromHandle(c); cw && cw->cls->name == "Button" &&
                                        (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
                                        (w = FromHandle(dlg)))
            w->defaultId = item.id;
    }
    // The dialog may have been destroyed while its controls were made; then there is nothing left
    // to initialise.
    if (!FromHandle(dlg))
        return nullptr;
    // The first usable tab stop goes to WM_INITDIALOG as wParam, and a nonzero answer gives it the
    // focus, provided the procedure has not destroyed it meanwhile.
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first &&
        IsWindow(first))
        SetFocus(first);
    // The procedure may have destroyed the dialog during WM_INITDIALOG.
    if (!(w = FromHandle(dlg)))
        return nullptr;
    // A modal dialog is always shown, whatever its template says; the window's peer, when there is
    // one, gets makeModal first.
    if (modal) {
        if (w->peer)
            w->peer->makeModal();
        ShowWindow(dlg, SW_SHOW);
    } else if (t->style & WS_VISIBLE) {
        // A child dialog is shown with SW_SHOWNA so it does not take the activation from its
        // parent.
        ShowWindow(dlg, child ? SW_SHOWNA : SW_SHOW);
    }
    return dlg;
}

INT_PTR RunModal(HINSTANCE instance, const RES_DIALOG* t, HWND parent, DLGPROC proc, LPARAM param) {
    // The owner is re-enabled afterwards only if it was enabled before, so a nested modal dialog
    // leaves an owner disabled by an outer one disabled.
    HWND owner = TopLevelOf(parent);
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (owner)
        EnableWindow(owner, FALSE);
    HWND dlg = CreateDialogFromTemplate(instance, t, owner, proc, param, true);
    // On failed creation the owner is restored and -1 returned.
    if (!dlg) {
        if (owner && ownerWasEnabled)
            EnableWindow(owner, TRUE);
        return -1;
    }
    std::string what = "dialog \"";
    what += t->caption ? t->caption : "";
    what += '"';
    // The loop ends once the dialog is gone or EndDialog has flagged it; its messages pass through
    // IsDialogMessageA, which dispatches what it does not consume; the owner gets WM_ENTERIDLE
    // with MSGF_DIALOGBOX; the other callback ends the dialog with IDCANCEL.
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
    // A dialog destroyed rather than ended reports IDCANCEL.
    INT_PTR result = IDCANCEL;
    if (Window* w = FromHandle(dlg))
        result = w->dialogResult;
    // The owner is enabled again before the dialog is destroyed and then made active, so
    // activation returns to it.
    if (owner && ownerWasEnabled)
        EnableWindow(owner, TRUE);
    // EndDialog only hides the window; the modal dialog is destroyed here once the loop has ended.
    DestroyWindow(dlg);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

} // namespace

void RegisterDialogClass() {
    // A second call finds the class already there and changes nothing.
    if (FindClass(kDialogClass))
        return;
    AddSystemClass(kDialogClass, DefDlgProcA, nullptr, 0, LoadCursorA(nullptr, IDC_ARROW));
    if (WindowClass* c = FindClass(kDialogClass))
        c->wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

} // namespace win32

using namespace win32;

// A template in memory carries no size; reading stops at its last control.
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND parent,
                                       DLGPROC proc, LPARAM param) {
    // parsed owns the texts that parsed.dialog points to and dies when this call returns.
    ParsedDialogTemplate parsed;
    if (!ParseDialogTemplate(t, kTemplateSizeLimit, &parsed))
        return nullptr;
    return CreateDialogFromTemplate(instance, &parsed.dialog, parent, proc, param, false);
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc,
                               LPARAM param) {
    // A name FindDialogResource does not know gives a null template, and so a null window.
    return CreateDialogFromTemplate(instance, FindDialogResource(name), parent, proc, param, false);
}

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND parent,
                                       DLGPROC proc, LPARAM param) {
    ParsedDialogTemplate parsed;
    // An unreadable template gives -1, the same as failed creation in RunModal.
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

BOOL WINAPI EndDialog(HWND dlg, INT_PTR result) {
    Window* w = FromHandle(dlg);
    // Only windows created as dialogs can be ended.
    if (!w || !w->isDialog)
        return FALSE;
    // The window is only hidden, not destroyed: RunModal's loop notices dialogEnded and destroys
    // it, while a modeless dialog stays until destroyed.
    w->dialogEnded = true;
    w->dialogResult = result;
    ShowWindow(dlg, SW_HIDE);
    return TRUE;
}

LRESULT WINAPI DefDlgProcA(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FromHandle(dlg);
    if (!w)
        return 0;
    if (w->dlgProc) {
        // Reset so that a handled message whose procedure set no DWLP_MSGRESULT answers 0 rather
        // than the last message's result.
        w->dlgMsgResult = 0;
        INT_PTR handled = w->dlgProc(dlg, msg, wParam, lParam);
        // The procedure may have destroyed the dialog; its return value is then passed straight
        // back.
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
    case WM_INITDIALOG:
        // TRUE, so the creator gives the focus to the first tab stop.
        return TRUE;
    case WM_CLOSE:
        // Closing becomes a click on Cancel, so the procedure's IDCANCEL handling decides what
        // happens; the window is not destroyed here.
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        // The high word is always DC_HASDEFID, so the Enter key always takes the low word as the
        // default id.
        return MAKELRESULT(w->defaultId, DC_HASDEFID);
    case DM_SETDEFID: {
        // The old default is restyled to a plain push button only when it is another control;
        // defaultId takes the new id even when no control has it.
        HWND old = GetDlgItem(dlg, w->defaultId);
        HWND now = GetDlgItem(dlg, static_cast<int>(wParam));
        if (old && old != now)
            SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (now)
            SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        w->defaultId = static_cast<int>(wParam);
        return TRUE;
    }
    case WM_ACTIVATE:
        // On deactivation the focused control inside the dialog is remembered; on activation or
        // WM_SETFOCUS it is restored, else the first usable tab stop gets the focus.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (IsChild(dlg, focus))
                w->savedFocus = focus;
            return 0;
        }
        [[fallthrough]];
    case WM_SETFOCUS: {
        HWND target = IsChild(dlg, w->savedFocus) ? w->savedFocus : nullptr;
        if (!target)
            target = GetNextDlgTabItem(dlg, nullptr, FALSE);
        // Focus moves only when it is not already on the target or inside it; with no tab stop at
        // all, activation focuses the dialog itself.
        if (target && target != dlg && GetFocus() != target && !IsChild(target, GetFocus()))
            SetFocus(target);
        else if (!target && msg == WM_ACTIVATE && GetFocus() != dlg && !IsChild(dlg, GetFocus()))
            SetFocus(dlg);
        return 0;
    }
    default:
        return DefWindowProcA(dlg, msg, wParam, lParam);
    }
}

BOOL WINAPI IsDialogMessageA(HWND dlg, LPMSG msg) {
    if (!msg || !FromHandle(dlg))
        return FALSE;
    // Messages for windows outside the dialog are left to the caller.
    if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd))
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN: {
        // The control's WM_GETDLGCODE answer decides whether the key is its own or a dialog key.
        LRESULT code =
            SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        switch (DialogKeyOf(msg->wParam, code)) {
        case DialogKey::Tab: {
            // GetKeyState is negative while Shift is held, which picks the previous tab stop.
            HWND next = GetNextDlgTabItem(dlg, GetFocus(), GetKeyState(VK_SHIFT) < 0);
            if (next) {
                SetFocus(next);
                // A control answering DLGC_HASSETSEL, such as an edit, has its whole text selected
                // when tabbed into.
                if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                    SendMessageA(next, EM_SETSEL, 0, -1);
            }
            return TRUE;
        }
        case DialogKey::Enter: {
            LRESULT def = SendMessageA(dlg, DM_GETDEFID, 0, 0);
            // Enter clicks the focused push button when focus is on one, else the default id, else
            // IDOK.
            int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            HWND focus = GetFocus();
            if (focus && IsChild(dlg, focus) &&
                (SendMessageA(focus, WM_GETDLGCODE, 0, 0) &
                 (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                id = GetDlgCtrlID(focus);
            HWND button = GetDlgItem(dlg, id);
            // A disabled target swallows Enter; when no control has the id, WM_COMMAND is still
            // sent with a null lParam, so IDOK reaches the procedure even without an OK button.
            if (button && !IsWindowEnabled(button))
                return TRUE;
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        case DialogKey::Escape:
            // Escape always sends IDCANCEL, with a null lParam when there is no Cancel button.
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
            return TRUE;
        case DialogKey::Arrow: {
            HWND next = GetNextDlgGroupItem(dlg, GetFocus(),
                                            msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            if (next)
                SetFocus(next);
            return TRUE;
        }
        case DialogKey::None:
            break;
        }
        break;
    }
    case WM_SYSCHAR:
    case WM_CHAR: {
        LRESULT code =
            SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        bool wantsChars = (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0;
        // Alt+key always tries the mnemonics; a plain character does only when the control does
        // not take characters, so typing in an edit is left alone.
        if (msg->message == WM_SYSCHAR || !wantsChars) {
            if (HWND target = FindMnemonic(dlg, static_cast<char>(msg->wParam))) {
                // A static's mnemonic labels the control after it, so focus moves to the next tab
                // stop; any other control gets the focus and a BM_CLICK.
                if (IsStatic(target)) {
                    if (HWND next = GetNextDlgTabItem(dlg, target, FALSE))
                        SetFocus(next);
                } else {
                    SetFocus(target);
                    SendMessageA(target, BM_CLICK, 0, 0);
                }
                return TRUE;
            }
            // Tab, Enter and Escape characters are swallowed here because their WM_KEYDOWN was
            // already acted on above.
            if (msg->message == WM_CHAR && !wantsChars &&
                (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27))
                return TRUE;
        }
        break;
    }
    default:
        break;
    }
    // Everything not consumed is translated and dispatched here, so a message for the dialog
    // always answers TRUE and the caller must not dispatch it again.
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

BOOL WINAPI MapDialogRect(HWND dlg, LPRECT r) {
    // The rectangle is converted in place with the base units of the dialog's own font, as
    // BaseUnitsOf chooses it.
    if (!r || !FromHandle(dlg))
        return FALSE;
    *r = DialogRectToPixels(*r, BaseUnitsOf(dlg));
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits() {
    StartToolkit();
    SIZE u = DialogBaseUnitsOfFont(nullptr);
    // Base units of the default font: cx in the low word, cy in the high word.
    return MAKELONG(u.cx, u.cy);
}

HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
    Window* d = FromHandle(dlg);
    if (!d || d->children.empty())
        return nullptr;
    int from = -1;
    // from ends as the last child that is ctl or contains it, so a control nested in a child maps
    // to that child; null or unknown ctl leaves -1, starting at the first (or last) tab stop.
    for (std::size_t i = 0; i < d->children.size(); ++i)
        if (d->children[i] == ctl || IsChild(d->children[i], ctl))
            from = static_cast<int>(i);
    const int next = NextTabStop(ControlsOf(*d), from, previous != FALSE);
    // With no usable tab stop, ctl itself comes back.
    return next < 0 ? ctl : d->children[static_cast<std::size_t>(next)];
}

HWND WINAPI GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
    Window* d = FromHandle(dlg);
    if (!d || !ctl)
        return nullptr;
    const std::vector<HWND>& c = d->children;
    auto it = std::find(c.begin(), c.end(), ctl);
    // A ctl that is not a direct child of the dialog comes back unchanged.
    if (it == c.end())
        return ctl;
    const int next =
        NextInGroup(ControlsOf(*d), static_cast<int>(it - c.begin()), previous != FALSE);
    return next < 0 ? ctl : c[static_cast<std::size_t>(next)];
}

LRESULT WINAPI SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dlg, id);
    return item ? SendMessageA(item, msg, wParam, lParam) : 0;
}

UINT WINAPI GetDlgItemTextA(HWND dlg, int id, LPSTR buffer, int max) {
    HWND item = GetDlgItem(dlg, id);
    if (!item) {
        // A missing control leaves an empty string in the buffer, so the caller never reads old
        // contents.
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
    // A missing control leaves the buffer empty, which ParseDialogInt rejects, so translated
    // becomes FALSE and 0 is returned; text beyond 63 characters is cut.
    GetDlgItemTextA(dlg, id, buffer, sizeof buffer);
    UINT value = 0;
    const bool ok = ParseDialogInt(buffer, isSigned != FALSE, &value);
    if (translated)
        *translated = ok;
    return value;
}

BOOL WINAPI SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
    // Signed values are read back as int, so the UINT 0xFFFFFFFF prints as "-1".
    std::string s = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemTextA(dlg, id, s.c_str());
}

BOOL WINAPI CheckDlgButton(HWND dlg, int id, UINT check) {
    return SendDlgItemMessageA(dlg, id, BM_SETCHECK, check, 0) == 0 && GetDlgItem(dlg, id);
}

UINT WINAPI IsDlgButtonChecked(HWND dlg, int id) {
    // A missing control answers 0 through SendDlgItemMessageA.
    return static_cast<UINT>(SendDlgItemMessageA(dlg, id, BM_GETCHECK, 0, 0));
}
