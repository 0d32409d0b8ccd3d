// The compositor's keymap on Wayland. The toolkit keeps the keymap it is sent to itself, and its
// key events carry only the key code and the symbol typed; the virtual key needs the key's
// unshifted symbol, so the stand-in asks the compositor for the keymap on a connection of its
// own, as it does with the X server (x11.cpp), and reads it with libxkbcommon.
// libwayland-client is loaded on the first key on Wayland, not linked: on an X server the
// program would otherwise load it (and libffi) at every start for nothing, while on Wayland the
// toolkit has loaded it already.
#include "win32_keys.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <dlfcn.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace win32 {
namespace {

struct Compositor {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr; // the last one the compositor sent
};

Compositor g_compositor;

// What is used of libwayland-client. The protocol's requests, which its header makes inline
// functions over wl_proxy_marshal_flags, are spelt out below with the same arguments.
struct Client {
    wl_display* (*display_connect)(const char*);
    int (*display_get_error)(wl_display*);
    int (*display_prepare_read)(wl_display*);
    int (*display_dispatch_pending)(wl_display*);
    int (*display_flush)(wl_display*);
    int (*display_get_fd)(wl_display*);
    int (*display_read_events)(wl_display*);
    void (*display_cancel_read)(wl_display*);
    int (*display_roundtrip)(wl_display*);
    wl_proxy* (*proxy_marshal_flags)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t,
                                     ...);
    uint32_t (*proxy_get_version)(wl_proxy*);
    int (*proxy_add_listener)(wl_proxy*, void (**)(void), void*);
    const wl_interface* registry_interface;
    const wl_interface* seat_interface;
    const wl_interface* keyboard_interface;
};

Client g_client;

// Loads the library and finds every name; false when any is missing.
bool LoadClient() {
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    bool found = true;
    auto find = [&](auto& to, const char* name) {
        void* symbol = dlsym(library, name);
        found = found && symbol;
        to = reinterpret_cast<std::remove_reference_t<decltype(to)>>(symbol);
    };
    Client& w = g_client;
    find(w.display_connect, "wl_display_connect");
    find(w.display_get_error, "wl_display_get_error");
    find(w.display_prepare_read, "wl_display_prepare_read");
    find(w.display_dispatch_pending, "wl_display_dispatch_pending");
    find(w.display_flush, "wl_display_flush");
    find(w.display_get_fd, "wl_display_get_fd");
    find(w.display_read_events, "wl_display_read_events");
    find(w.display_cancel_read, "wl_display_cancel_read");
    find(w.display_roundtrip, "wl_display_roundtrip");
    find(w.proxy_marshal_flags, "wl_proxy_marshal_flags");
    find(w.proxy_get_version, "wl_proxy_get_version");
    find(w.proxy_add_listener, "wl_proxy_add_listener");
    find(w.registry_interface, "wl_registry_interface");
    find(w.seat_interface, "wl_seat_interface");
    find(w.keyboard_interface, "wl_keyboard_interface");
    return found;
}

template <class Listener> void AddListener(void* proxy, const Listener& listener) {
    g_client.proxy_add_listener(static_cast<wl_proxy*>(proxy),
                                reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)),
                                nullptr);
}

// A new object made by a request that passes nothing but its new id.
void* NewObject(void* proxy, uint32_t request, const wl_interface* interface) {
    auto* p = static_cast<wl_proxy*>(proxy);
    return g_client.proxy_marshal_flags(p, request, interface, g_client.proxy_get_version(p), 0,
                                        nullptr);
}

void OnKeymap(void*, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    Compositor& c = g_compositor;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0 && c.context) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            const char* chars = static_cast<const char*>(text);
            // The text may end with its terminating zero, which the parser must not see.
            xkb_keymap* keymap =
                xkb_keymap_new_from_buffer(c.context, chars, strnlen(chars, size),
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            munmap(text, size);
            if (keymap) {
                xkb_keymap_unref(c.keymap);
                c.keymap = keymap;
            }
        }
    }
    close(fd);
}

// The keys themselves go to the toolkit's connection: this one has no surface to focus.
void OnEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void OnLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void OnKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void OnModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void OnRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

const wl_keyboard_listener kKeyboardListener = {OnKeymap, OnEnter,     OnLeave,
                                                OnKey,    OnModifiers, OnRepeatInfo};

void OnCapabilities(void*, wl_seat* seat, uint32_t capabilities) {
    Compositor& c = g_compositor;
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !c.keyboard) {
        c.keyboard = static_cast<wl_keyboard*>(
            NewObject(seat, WL_SEAT_GET_KEYBOARD, g_client.keyboard_interface));
        AddListener(c.keyboard, kKeyboardListener);
    }
}
void OnSeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};

void OnGlobal(void*, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    Compositor& c = g_compositor;
    const wl_interface* seat = g_client.seat_interface;
    if (!c.seat && std::strcmp(interface, seat->name) == 0) {
        const uint32_t v = std::min(version, 4u);
        c.seat = reinterpret_cast<wl_seat*>(
            g_client.proxy_marshal_flags(reinterpret_cast<wl_proxy*>(registry), WL_REGISTRY_BIND,
                                         seat, v, 0, name, seat->name, v, nullptr));
        AddListener(c.seat, kSeatListener);
    }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Handles whatever the compositor has sent since the last call (a new keymap when the user
// switched layouts) without waiting for more.
void ReadPending(wl_display* display) {
    const Client& w = g_client;
    if (w.display_get_error(display))
        return; // the compositor went away: the last keymap stays
    while (w.display_prepare_read(display) != 0)
        if (w.display_dispatch_pending(display) < 0)
            return;
    w.display_flush(display);
    pollfd p{w.display_get_fd(display), POLLIN, 0};
    if (poll(&p, 1, 0) > 0)
        w.display_read_events(display);
    else
        w.display_cancel_read(display);
    w.display_dispatch_pending(display);
}

} // namespace

bool WaylandConnect() {
    Compositor& c = g_compositor;
    if (c.display)
        return c.keymap != nullptr;
    static const bool loaded = LoadClient();
    if (!loaded || !(c.display = g_client.display_connect(nullptr)))
        return false;
    c.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    c.registry = static_cast<wl_registry*>(
        NewObject(c.display, WL_DISPLAY_GET_REGISTRY, g_client.registry_interface));
    AddListener(c.registry, kRegistryListener);
    // The globals (the seat), then its capabilities (the keyboard), then the keymap.
    for (int i = 0; i < 3 && !c.keymap; ++i)
        if (g_client.display_roundtrip(c.display) < 0)
            break;
    return c.keymap != nullptr;
}

unsigned long WaylandUnshiftedKeysym(unsigned keycode) {
    Compositor& c = g_compositor;
    if (!c.display)
        return 0;
    ReadPending(c.display);
    if (!c.keymap)
        return 0;
    const xkb_keysym_t* symbols = nullptr;
    const int n = xkb_keymap_key_get_syms_by_level(c.keymap, keycode, 0, 0, &symbols);
    return n > 0 ? symbols[0] : 0;
}

int WaylandLockIndicator(int which, unsigned modifiers) {
    static const char* const names[] = {XKB_MOD_NAME_CAPS, XKB_MOD_NAME_NUM, "ScrollLock"};
    const Compositor& c = g_compositor;
    if (!c.keymap || which < 0 || which > 2)
        return 0;
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(c.keymap, names[which]);
    if (index == XKB_MOD_INVALID || index >= 32)
        return 0;
    return (modifiers >> index) & 1u;
}

} // namespace win32
